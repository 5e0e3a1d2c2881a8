// Wrap points over the whole text, hard wrap at 72 characters and word wrap at 72 bytes,
// against a plain loop over its lead bytes. Each benchmark takes the text before its timing
// begins.
#include "bench/RunemillInput.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t kLineLength = 72;

using WrapExport = RmBool (*)(RmHandle, int32_t, int32_t, int32_t, RmHandle*, int32_t*, intptr_t,
                              RmYieldCallback);

int64_t leadBytes(const uint8_t* bytes, int32_t size) {
    int64_t leads = 0;
    for (int32_t i = 0; i < size; ++i)
        leads += (bytes[i] & 0xC0) != 0x80;
    return leads;
}

void wrapAgainstLeadBytes(benchmark::State& state, WrapExport wrap) {
    const std::string& text = bench::generatedText();
    RmHandle block = NewBlock(0);
    bench::fillBlock(block, text);
    int32_t values = 0;
    bench::sideBySide(
        state,
        [&] {
            RmHandle list = nullptr;
            wrap(block, 0, int32_t(text.size()), kLineLength, &list, &values, 0, nullptr);
            DisposeBlock(list);
        },
        [&] { benchmark::DoNotOptimize(leadBytes(bench::bytesOf(text), int32_t(text.size()))); });
    DisposeBlock(block);
    state.counters["points"] = values / 2;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

static void BM_ComputeBreaks(benchmark::State& state) {
    wrapAgainstLeadBytes(state, utf8_ComputeBreaks);
}
static void BM_ComputeSpaceBreaks(benchmark::State& state) {
    wrapAgainstLeadBytes(state, utf8_ComputeSpaceBreaks);
}

BENCHMARK(BM_ComputeBreaks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ComputeSpaceBreaks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
