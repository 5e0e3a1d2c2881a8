// Whole-text scans of the string library against a plain scan doing the same job in the same
// run: literal find-all (plain, through a case table, whole words) against a memmem loop,
// character counting against a loop over lead bytes, masking through a case table (into a new
// text and where the text stands) against one memcpy of the text, and the equal-length swap of
// a literal against a memmem loop swapping the same. Reported: our time, the baseline's, and their
// ratio. Each benchmark takes the text before its timing begins, so none times the text being made.
#include "bench/RunemillInput.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A to-upper table for a-z, sorted.
struct UpperTable {
    std::vector<int32_t> from, to;
    UpperTable() {
        for (int32_t c = 'a'; c <= 'z'; ++c) {
            from.push_back(c);
            to.push_back(c - 'a' + 'A');
        }
    }
};

int32_t memmemCount(const std::string& text, const std::string& find) {
    int32_t count = 0;
    for (const char *p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(memmem(p, size_t(end - p), find.data(), find.size())));
         p += find.size())
        ++count;
    return count;
}

struct FindAllCase {
    std::string find;
    bool upper;
    std::vector<int32_t> breaks;
};

void findAllAgainstMemmem(benchmark::State& state, const FindAllCase& c) {
    const std::string& text = bench::generatedText();
    const std::vector<int32_t> codes = bench::packedChars(c.find);
    const UpperTable table;
    const int32_t tableCount = c.upper ? int32_t(table.from.size()) : 0;
    int32_t values = 0;
    bench::sideBySide(
        state,
        [&] {
            RmHandle list = nullptr;
            int32_t stop = 0;
            utf8_FindStrAll(bench::bytesOf(text), 0, int32_t(text.size()), codes.data(),
                            int32_t(codes.size()), nullptr, table.from.data(), table.to.data(),
                            tableCount, c.breaks.data(), int32_t(c.breaks.size()), 1, 0, &list,
                            &values, &stop, 0, nullptr);
            DisposeBlock(list);
        },
        [&] { benchmark::DoNotOptimize(memmemCount(text, c.find == "SIGMA" ? "sigma" : c.find)); });
    state.counters["matches"] = values / 2;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

static void BM_FindStrAllPlain(benchmark::State& state) {
    findAllAgainstMemmem(state, {"sigma", false, {}});
}
static void BM_FindStrAllCaseTable(benchmark::State& state) {
    findAllAgainstMemmem(state, {"SIGMA", true, {}});
}
static void BM_FindStrAllWholeWord(benchmark::State& state) {
    findAllAgainstMemmem(state, {"sigma", false, bench::packedChars(" \n")});
}

static void BM_CountCharacters(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const uint8_t* bytes = bench::bytesOf(text);
    const int32_t size = int32_t(text.size());
    int32_t count = 0;
    bench::sideBySide(
        state, [&] { utf8_CountCharacters(bytes, 0, size, &count); },
        [&] {
            int64_t leads = 0;
            for (int32_t i = 0; i < size; ++i)
                leads += (bytes[i] & 0xC0) != 0x80;
            benchmark::DoNotOptimize(leads);
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

static void BM_MaskStringUpper(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    RmHandle block = NewBlock(0);
    bench::fillBlock(block, text);
    const UpperTable table;
    std::vector<char> copy(text.size());
    bench::sideBySide(
        state,
        [&] {
            RmHandle out = nullptr;
            int32_t reserved = 0;
            utf8_MaskString(block, 0, int32_t(text.size()), table.from.data(), table.to.data(),
                            int32_t(table.from.size()), &out, &reserved, 0, nullptr);
            DisposeBlock(out);
        },
        [&] {
            std::memcpy(copy.data(), text.data(), text.size());
            benchmark::DoNotOptimize(copy.data());
        });
    DisposeBlock(block);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The equal-length swap of a literal in place against a memmem loop doing the same swap; each
// swaps a copy of its own of the original text, restored before each run.
static void BM_ByteSwapSameLength(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    std::string swapped, theirs;
    const std::string find = "sigma", replacement = "SIGMA";
    bench::sideBySide(
        state,
        [&] {
            BytePatternSwap(reinterpret_cast<uint8_t*>(swapped.data()), 0, int32_t(swapped.size()),
                            bench::bytesOf(find), bench::bytesOf(replacement), int32_t(find.size()),
                            0, nullptr);
        },
        [&] {
            for (char *p = theirs.data(), *end = p + theirs.size();
                 (p = static_cast<char*>(memmem(p, size_t(end - p), find.data(), find.size())));
                 p += find.size())
                std::memcpy(p, replacement.data(), replacement.size());
            benchmark::DoNotOptimize(theirs.data());
        },
        1.0,
        [&] {
            swapped = text;
            theirs = text;
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Masking where the text stands, against one memcpy of the text, which also restores it.
static void BM_MaskStringUpperInPlace(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    RmHandle block = NewBlock(0);
    const UpperTable table;
    bench::sideBySide(
        state,
        [&] {
            int32_t done = 0;
            utf8_MaskStringInPlace(block, 0, int32_t(text.size()), table.from.data(),
                                   table.to.data(), int32_t(table.from.size()), &done, 0, nullptr);
        },
        [&] { bench::fillBlock(block, text); });
    DisposeBlock(block);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK(BM_FindStrAllPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindStrAllCaseTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindStrAllWholeWord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CountCharacters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MaskStringUpper)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ByteSwapSameLength)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MaskStringUpperInPlace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
