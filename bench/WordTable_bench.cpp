// A word table of 1,000 entries applied to the whole text in one call, against 1,000 separate
// whole-word replace-all passes, one per entry, which give the same text. The separate passes
// run on the first ten megabytes of the text and their time is scaled by the text's size over the
// slice's. Twenty entries are words of the text, spread through the table; the others are
// random words that begin no word of the text. Aim: ratio (table / passes) at most 1/50.
#include "bench/BenchText.h"
#include "bench/RunemillInput.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 1000;
constexpr size_t kSliceBytes = 10'000'000;

struct WordTable {
    std::vector<std::vector<int32_t>> finds;
    std::vector<std::string> replacements;
    std::vector<LookupEntry> entries;
    std::vector<const LookupEntry*> pointers;
};

WordTable makeTable() {
    std::vector<std::string> finds;
    std::vector<std::string> replacements;
    for (auto& [find, replacement] : bench::wordTableEntries(kEntries)) {
        finds.push_back(std::move(find));
        replacements.push_back(std::move(replacement));
    }
    WordTable table;
    table.replacements = std::move(replacements);
    for (const std::string& find : finds)
        table.finds.push_back(bench::packedChars(find));
    for (int i = 0; i < kEntries; ++i)
        table.entries.push_back({table.finds[size_t(i)].data(),
                                 int32_t(table.finds[size_t(i)].size()),
                                 bench::bytesOf(table.replacements[size_t(i)]),
                                 int32_t(table.replacements[size_t(i)].size())});
    for (const LookupEntry& entry : table.entries)
        table.pointers.push_back(&entry);
    return table;
}

void applyTable(RmHandle block, const WordTable& table, const bench::WordPattern& words) {
    int32_t end = GetBlockSize(block);
    int32_t newEnd = 0;
    utf8_WordTableReplace(&block, 0, &end, words.parts, 1, table.pointers.data(), kEntries, nullptr,
                          nullptr, 0, &newEnd, 0, nullptr);
}

std::string separatePasses(const std::string& text, const WordTable& table) {
    const std::vector<int32_t> blanks = {'\n', ' '};
    RmHandle block = NewBlock(0);
    bench::fillBlock(block, text);
    int32_t end = GetBlockSize(block);
    for (const LookupEntry& e : table.entries) {
        int32_t change = 0;
        utf8_ReplaceStrAll(&block, 0, &end, e.find, e.count, nullptr, e.replacement, e.length,
                           nullptr, nullptr, nullptr, 0, blanks.data(), 2, 1, 0, &change, 0,
                           nullptr);
    }
    std::string result = bench::blockText(block);
    DisposeBlock(block);
    return result;
}

} // namespace

static void BM_WordTable1000(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const std::string slice = text.substr(0, text.rfind('\n', kSliceBytes) + 1);
    const WordTable table = makeTable();
    const bench::WordPattern words;
    RmHandle block = NewBlock(0);

    bench::fillBlock(block, slice);
    applyTable(block, table, words);
    if (bench::blockText(block) != separatePasses(slice, table))
        state.SkipWithError("the table and the separate passes disagree");

    bench::sideBySide(
        state, [&] { applyTable(block, table, words); },
        [&] { benchmark::DoNotOptimize(separatePasses(slice, table)); },
        double(text.size()) / double(slice.size()), [&] { bench::fillBlock(block, text); });
    DisposeBlock(block);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_WordTable1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
