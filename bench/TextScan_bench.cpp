// Whole-text scans of the string library against a plain scan doing the same job in the same
// run: literal find-all (plain, through a case table, whole words) against a memmem loop,
// character counting against a loop over lead bytes, and masking through a case table
// against one memcpy of the text. Reported: our time, the baseline's, and their ratio.
#include "BenchText.h"
#include "runemill.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <class Work> double secondsOf(Work work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Runs ours and the baseline once per iteration; ours is the benchmark's time.
template <class Ours, class Baseline>
void compare(benchmark::State& state, Ours ours, Baseline baseline) {
    double oursTotal = 0, baselineTotal = 0;
    for (auto _ : state) {
        const double seconds = secondsOf(ours);
        state.SetIterationTime(seconds);
        oursTotal += seconds;
        baselineTotal += secondsOf(baseline);
    }
    state.counters["baseline_ms"] = baselineTotal / double(state.iterations()) * 1e3;
    state.counters["ratio"] = oursTotal / baselineTotal;
}

const uint8_t* textBytes() {
    return reinterpret_cast<const uint8_t*>(bench::generatedText().data());
}
int32_t textSize() {
    return int32_t(bench::generatedText().size());
}

std::vector<int32_t> packed(const std::string& s) {
    std::vector<int32_t> out(s.size());
    int32_t n = 0;
    utf8_StringToLongArray(reinterpret_cast<const uint8_t*>(s.data()), 0, int32_t(s.size()),
                           nullptr, nullptr, 0, out.data(), &n);
    out.resize(size_t(n));
    return out;
}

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

int32_t memmemCount(const std::string& find) {
    const std::string& text = bench::generatedText();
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
    const std::vector<int32_t> codes = packed(c.find);
    const UpperTable table;
    const int32_t tableCount = c.upper ? int32_t(table.from.size()) : 0;
    int32_t values = 0;
    compare(
        state,
        [&] {
            RmHandle list = nullptr;
            int32_t stop = 0;
            utf8_FindStrAll(textBytes(), 0, textSize(), codes.data(), int32_t(codes.size()),
                            nullptr, table.from.data(), table.to.data(), tableCount,
                            c.breaks.data(), int32_t(c.breaks.size()), 1, 0, &list, &values, &stop,
                            0, nullptr);
            DisposeBlock(list);
        },
        [&] { benchmark::DoNotOptimize(memmemCount(c.find == "SIGMA" ? "sigma" : c.find)); });
    state.counters["matches"] = values / 2;
    state.SetBytesProcessed(int64_t(state.iterations()) * textSize());
}

} // namespace

static void BM_FindStrAllPlain(benchmark::State& state) {
    findAllAgainstMemmem(state, {"sigma", false, {}});
}
static void BM_FindStrAllCaseTable(benchmark::State& state) {
    findAllAgainstMemmem(state, {"SIGMA", true, {}});
}
static void BM_FindStrAllWholeWord(benchmark::State& state) {
    findAllAgainstMemmem(state, {"sigma", false, packed(" \n")});
}

static void BM_CountCharacters(benchmark::State& state) {
    int32_t count = 0;
    compare(
        state, [&] { utf8_CountCharacters(textBytes(), 0, textSize(), &count); },
        [&] {
            const uint8_t* text = textBytes();
            const int32_t size = textSize();
            int64_t leads = 0;
            for (int32_t i = 0; i < size; ++i)
                leads += (text[i] & 0xC0) != 0x80;
            benchmark::DoNotOptimize(leads);
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * textSize());
}

static void BM_MaskStringUpper(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    RmHandle block = NewBlock(textSize());
    std::memcpy(LockBlock(block), text.data(), text.size());
    UnlockBlock(block);
    const UpperTable table;
    std::vector<char> copy(text.size());
    compare(
        state,
        [&] {
            RmHandle out = nullptr;
            int32_t reserved = 0;
            utf8_MaskString(block, 0, textSize(), table.from.data(), table.to.data(),
                            int32_t(table.from.size()), &out, &reserved, 0, nullptr);
            DisposeBlock(out);
        },
        [&] {
            std::memcpy(copy.data(), text.data(), text.size());
            benchmark::DoNotOptimize(copy.data());
        });
    DisposeBlock(block);
    state.SetBytesProcessed(int64_t(state.iterations()) * textSize());
}

BENCHMARK(BM_FindStrAllPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindStrAllCaseTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindStrAllWholeWord)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CountCharacters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MaskStringUpper)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
