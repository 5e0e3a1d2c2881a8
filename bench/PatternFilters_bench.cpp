// The Word Table filter with 1,000 entries over the 100 MB generated text, beside one pass in
// plain C++ that looks every word up in a hash map and builds the new text, in the same run
// (SideBySide.h). Twenty entries are words of the text and the others begin no word of it, so
// both give the same text. Sort Pattern's rows are in Sort_bench.cpp.
#include "bench/BenchPatterns.h"
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/pattern/cQNFWordTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_map>

namespace {

using bench::patternOf;

std::string replaceWords(const std::string& text,
                         const std::unordered_map<std::string, std::string>& table) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const auto found = table.find(text.substr(at, end - at));
        out.append(found == table.end() ? std::string_view(text).substr(at, end - at)
                                        : std::string_view(found->second));
        if (end < text.size())
            out += text[end];
        at = end + 1;
    }
    return out;
}

void BM_WordTableThousandEntriesAgainstHashMapPass(benchmark::State& state) {
    const std::string& source = bench::generatedText();
    const auto entries = bench::wordTableEntries(1000);
    cQNFWordTable filter;
    filter.SetTextPattern(patternOf(" \n", 1, 0, false));
    cQNFWordTable::Pairs pairs;
    std::unordered_map<std::string, std::string> table;
    for (const auto& [find, replace] : entries) {
        pairs.push_back(std::make_shared<cStringPair>());
        pairs.back()->Setup(find, replace);
        table.emplace(find, replace);
    }
    filter.SetLookupTable(pairs);

    osMemoryBlock text;
    std::string expected;
    cProgressReporterStub reporter;
    bench::sideBySide(
        state,
        [&] {
            int32_t start = 0, finish = text.GetSize(), cursor = 0;
            filter.Apply(text, start, finish, cursor, reporter);
        },
        [&] { expected = replaceWords(source, table); }, 1.0,
        [&] {
            text.SetSize(0);
            text.PutText(source, 0);
        });
    if (text.GetText(0, 0) != expected)
        state.SkipWithError("the two texts differ");
}
BENCHMARK(BM_WordTableThousandEntriesAgainstHashMapPass)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
