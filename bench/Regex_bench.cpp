// The regular-expression filter against its floors, each pair in one run:
// - replace-all with a two-group template, on the in-place road and on the building road, against
//   pcre_exec in a plain loop that finds the same matches with the same compiled pattern and
//   builds nothing;
// - 200 Find Next calls spread through a 50 MB text against the same calls of a Replace Text
//   filter, whose cost does not depend on the text before the range;
// - a pattern that matches only at the end against the same pattern searched from every start.
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "core/text/osMemoryBlock.h"
#include "filters/composite/regex/RegexReplace.h"
#include "filters/composite/regex/cQNFRegularExpression.h"
#include "filters/composite/regex/pcreTools.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/text/cQNFReplaceText.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const char* const kPattern = "(\\w+) (\\w+)";
const char* const kTemplate = "\\2 \\1";

class NeverStop : public iYieldCallback {
public:
    bool YieldTime(int32_t) override { return true; }
};

std::shared_ptr<const pcreTools::CompiledPattern>
compiledPattern(const std::string& pattern = kPattern) {
    std::shared_ptr<const pcreTools::CompiledPattern> compiled;
    int32_t code = 0, offset = 0;
    std::string message;
    if (!pcreTools::pcreCompilePattern(pattern, true, compiled, code, message, offset))
        throw std::logic_error(message);
    return compiled;
}

// The same swap on each road, in place and building, against the plain loop. Each run swaps
// the text of the run before back, so every run replaces the same matches.
void BM_RegexReplaceAllTemplate(benchmark::State& state, bool buildOnly) {
    const std::string& text = bench::generatedText();
    const auto compiled = compiledPattern();
    const auto elements = regex::ReplaceTemplate::CompileReplaceString(kTemplate);
    const pcre_extra extra = compiled->matchExtra();
    const int length = int(text.size());
    osMemoryBlock swapped(length);
    swapped.PutText(text, 0);
    NeverStop goOn;
    int ovector[300];
    bench::sideBySide(
        state,
        [&] {
            benchmark::DoNotOptimize(
                regex::replaceAll(swapped, 0, length, *compiled, elements, goOn, buildOnly));
        },
        [&] {
            int start = 0;
            int64_t matches = 0;
            while (start < length && pcre_exec(compiled->code(), &extra, text.data(), length, start,
                                               PCRE_NO_UTF8_CHECK, ovector, 300) >= 0) {
                ++matches;
                start = ovector[1];
            }
            benchmark::DoNotOptimize(matches);
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK_CAPTURE(BM_RegexReplaceAllTemplate, InPlace, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_RegexReplaceAllTemplate, Building, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A pattern that matches only at the text's end, as "End Last Line" of the sort filters has,
// against the same pattern with an empty group after it, which is searched from every start.
void BM_RegexEndOnlyPattern(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const auto endOnly = compiledPattern("(?<![\\r\\n])\\z");
    const auto everyStart = compiledPattern("(?<![\\r\\n])\\z(?:)");
    NeverStop goOn;
    int32_t matches = 0;
    const auto findAll = [&](const pcreTools::CompiledPattern& compiled) {
        Runemill::NewHandle list;
        int32_t count = 0;
        pcreTools::pcreFindAll(pcreTools::Subject(text), 0, compiled, list, count, goOn);
        matches = count / 2;
    };
    bench::sideBySide(
        state, [&] { findAll(*endOnly); }, [&] { findAll(*everyStart); });
    state.counters["matches"] = matches;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RegexEndOnlyPattern)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int32_t kFindNextText = 50 * 1000 * 1000;
constexpr int32_t kFindNextCalls = 200;

// Finds the next "sigma" from kFindNextCalls starts spread evenly through the text.
void findNextSpread(cQNFilter& filter, osMemoryBlock& text) {
    cProgressReporterStub reporter;
    const int32_t size = text.GetSize();
    for (int32_t i = 0; i < kFindNextCalls; ++i) {
        int32_t foundStart = 0, foundFinish = 0;
        const int32_t start = int32_t(int64_t(size) * i / kFindNextCalls);
        benchmark::DoNotOptimize(
            filter.FindNext(text, start, size, reporter, foundStart, foundFinish));
        benchmark::DoNotOptimize(foundFinish);
    }
}

// Each filter searches a document of its own, as the native calls of Replace Text count as
// changes of the text they are given. The text does not change between calls: the regular
// expression checks its UTF-8 once, in the first iteration.
void BM_RegexFindNextLoop(benchmark::State& state) {
    const std::string_view text = std::string_view(bench::generatedText()).substr(0, kFindNextText);
    osMemoryBlock regexText(kFindNextText);
    regexText.PutText(text, 0);
    osMemoryBlock replaceText(kFindNextText);
    replaceText.PutText(text, 0);
    cQNFRegularExpression regexFilter;
    regexFilter.SetFindString("sigma");
    cQNFReplaceText replaceFilter;
    replaceFilter.SetFindString("sigma");
    bench::sideBySide(
        state, [&] { findNextSpread(regexFilter, regexText); },
        [&] { findNextSpread(replaceFilter, replaceText); });
}
BENCHMARK(BM_RegexFindNextLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
