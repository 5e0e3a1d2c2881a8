// Sorting 1,000,000 line records of the generated text by their text, against std::stable_sort
// of the same records by their bytes (the same order for well-formed UTF-8) in the same run.
// Reported: our time per sort, the baseline's, their ratio, and the time of the plain
// heapsort through CompareSelections that the list sort must match exactly.
#include "BenchText.h"
#include "runemill.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kLines = 1'000'000;

// (start, end) of the first kLines lines, line breaks excluded.
const std::vector<int32_t>& lineRecords() {
    static const std::vector<int32_t> records = [] {
        const std::string& text = bench::generatedText();
        std::vector<int32_t> r;
        r.reserve(kLines * 2);
        size_t start = 0;
        while (r.size() < kLines * 2) {
            const size_t end = text.find('\n', start);
            r.push_back(int32_t(start));
            r.push_back(int32_t(end));
            start = end + 1;
        }
        return r;
    }();
    return records;
}

template <class Sort> double secondsOf(Sort sort) {
    const auto begin = std::chrono::steady_clock::now();
    sort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

struct Line {
    int32_t start, end;
};

} // namespace

static void BM_SortLineSelections(benchmark::State& state) {
    const std::string& text = bench::generatedText();
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::vector<int32_t>& original = lineRecords();
    const int32_t listBytes = int32_t(original.size() * sizeof(int32_t));
    double ours = 0, baseline = 0, plain = 0;
    for (auto _ : state) {
        std::vector<int32_t> list = original;
        const double seconds = secondsOf(
            [&] { utf8_SortSelections(bytes, list.data(), listBytes, nullptr, nullptr, 0); });
        state.SetIterationTime(seconds);
        ours += seconds;
        benchmark::DoNotOptimize(list.data());

        std::vector<Line> lines(kLines);
        std::memcpy(lines.data(), original.data(), size_t(listBytes));
        baseline += secondsOf([&] {
            std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
                return std::string_view(text.data() + a.start, size_t(a.end - a.start)) <
                       std::string_view(text.data() + b.start, size_t(b.end - b.start));
            });
        });
        benchmark::DoNotOptimize(lines.data());

        std::vector<int32_t> heap = original;
        plain += secondsOf([&] {
            qSortV(heap.data(), int32_t(kLines), 8, CompareSelections, bytes, nullptr, nullptr, 0);
        });
        benchmark::DoNotOptimize(heap.data());
    }
    const double n = double(state.iterations());
    state.counters["stable_sort_ms"] = baseline / n * 1e3;
    state.counters["plain_heapsort_ms"] = plain / n * 1e3;
    state.counters["ratio_to_stable_sort"] = ours / baseline;
}
BENCHMARK(BM_SortLineSelections)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
