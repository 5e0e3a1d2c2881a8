// Pattern find-all of the words of the text (runs of characters that are neither a space nor a
// line feed) against a hand-written loop that finds the same runs and stores them the same way.
#include "bench/RunemillInput.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

namespace {

// The word runs of text as (start, end) pairs, into values (reserved by the caller).
void scanWords(const std::string& text, std::vector<int32_t>& values) {
    values.clear();
    const int32_t size = int32_t(text.size());
    for (int32_t p = 0; p < size;) {
        while (p < size && (text[size_t(p)] == ' ' || text[size_t(p)] == '\n'))
            ++p;
        if (p == size)
            break;
        const int32_t start = p;
        while (p < size && text[size_t(p)] != ' ' && text[size_t(p)] != '\n')
            ++p;
        values.push_back(start);
        values.push_back(p);
    }
}

} // namespace

static void BM_FindPatternAllWords(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const bench::WordPattern words;
    int32_t values = 0;
    std::vector<int32_t> scanned;
    scanWords(text, scanned);
    bench::sideBySide(
        state,
        [&] {
            RmHandle list = nullptr;
            int32_t stop = 0;
            utf8_FindPatternAll(bench::bytesOf(text), 0, int32_t(text.size()), words.parts, 1,
                                &list, &values, &stop, 0, nullptr);
            DisposeBlock(list);
        },
        [&] { scanWords(text, scanned); });
    if (size_t(values) != scanned.size())
        state.SkipWithError("the pattern and the scan found different words");
    state.counters["words"] = double(values) / 2;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FindPatternAllWords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
