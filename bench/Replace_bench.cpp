// Replace-all of a literal with a longer and with a shorter replacement over the whole text,
// against one memcpy pass over it: the pass that restores the text before every replace-all is
// the baseline, timed in the same iteration (BM_MemcpyPass reports the same pass on its own).
// Aim: ratio (replace-all / memcpy pass) at most 4.
#include "bench/RunemillInput.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

namespace {

void replaceAllAgainstMemcpy(benchmark::State& state, const std::string& find,
                             const std::string& replacement) {
    const std::string& text = bench::generatedText();
    const std::vector<int32_t> codes = bench::packedChars(find);
    RmHandle block = NewBlock(0);
    int32_t change = 0;
    bench::sideBySide(
        state,
        [&] {
            int32_t end = GetBlockSize(block);
            change = 0;
            utf8_ReplaceStrAll(&block, 0, &end, codes.data(), int32_t(codes.size()), nullptr,
                               bench::bytesOf(replacement), int32_t(replacement.size()), nullptr,
                               nullptr, nullptr, 0, nullptr, 0, 0, 0, &change, 0, nullptr);
        },
        [&] { bench::fillBlock(block, text); });
    DisposeBlock(block);
    state.counters["replaced"] =
        double(change) / double(int32_t(replacement.size()) - int32_t(find.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

static void BM_ReplaceAllLonger(benchmark::State& state) {
    replaceAllAgainstMemcpy(state, "sigma", "SIGMA-SIGMA");
}
static void BM_ReplaceAllShorter(benchmark::State& state) {
    replaceAllAgainstMemcpy(state, "sigma", "s");
}
BENCHMARK(BM_ReplaceAllLonger)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceAllShorter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
