// Regular-expression replace-all with a two-group template against its floor: pcre_exec in a
// plain loop that finds the same matches with the same compiled pattern and builds nothing.
#include "BenchText.h"
#include "RegexReplace.h"
#include "pcreTools.h"

#include <benchmark/benchmark.h>

namespace {

const char* const kPattern = "(\\w+) (\\w+)";
const char* const kTemplate = "\\2 \\1";

class NeverStop : public iYieldCallback {
public:
    bool YieldTime(int32_t) override { return true; }
};

std::shared_ptr<const pcreTools::CompiledPattern> compiledPattern() {
    std::shared_ptr<const pcreTools::CompiledPattern> compiled;
    int32_t code = 0, offset = 0;
    std::string message;
    pcreTools::pcreCompilePattern(kPattern, true, compiled, code, message, offset);
    return compiled;
}

void BM_RegexReplaceAllTemplate(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const auto compiled = compiledPattern();
    const auto elements = regex::ReplaceTemplate::CompileReplaceString(kTemplate);
    NeverStop goOn;
    for (auto _ : state) {
        Runemill::NewHandle result;
        regex::replaceAll(text, 0, int32_t(text.size()), *compiled, elements, goOn, result);
        benchmark::DoNotOptimize(result.out());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RegexReplaceAllTemplate)->Unit(benchmark::kMillisecond);

void BM_RegexPcreExecLoopFloor(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const auto compiled = compiledPattern();
    const pcre_extra extra = compiled->matchExtra();
    const int length = int(text.size());
    int ovector[300];
    for (auto _ : state) {
        int start = 0;
        int64_t matches = 0;
        while (start < length && pcre_exec(compiled->code(), &extra, text.data(), length, start,
                                           PCRE_NO_UTF8_CHECK, ovector, 300) >= 0) {
            ++matches;
            start = ovector[1];
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RegexPcreExecLoopFloor)->Unit(benchmark::kMillisecond);

} // namespace
