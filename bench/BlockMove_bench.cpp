// Baseline figures every other benchmark compares against: one memcpy pass over 100 MB.
#include "bench/BenchText.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

static void BM_MemcpyPass(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    std::vector<char> out(text.size());
    for (auto _ : state) {
        std::memcpy(out.data(), text.data(), text.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_MemcpyPass)->Unit(benchmark::kMillisecond);
