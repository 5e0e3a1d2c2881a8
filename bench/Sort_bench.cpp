// Sorting, each row beside its baseline in the same run:
// - the selection list sort over 1,000,000 line records of the generated text, against
//   std::stable_sort of the same records by their bytes (the same order for well-formed UTF-8),
//   with the time of the plain heapsort through CompareSelections that it must match exactly;
// - Sort Pattern over a whole file, our load, Apply and save in this process against GNU sort
//   as a whole process on the same file (LC_ALL=C: byte order, which is code point order for
//   well-formed UTF-8, and its default parallel sort): all lines of the generated text, and
//   1,000,000 lines by their second tab field. Both must write the same file; ties are whole
//   equal lines there, or there are none.
#include "bench/BenchPatterns.h"
#include "bench/BenchText.h"
#include "bench/SideBySide.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/pattern/cQNFSortPattern.h"
#include "runemill.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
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
        const double seconds = bench::secondsOf(
            [&] { utf8_SortSelections(bytes, list.data(), listBytes, nullptr, nullptr, 0); });
        state.SetIterationTime(seconds);
        ours += seconds;
        benchmark::DoNotOptimize(list.data());

        std::vector<Line> lines(kLines);
        std::memcpy(lines.data(), original.data(), size_t(listBytes));
        baseline += bench::secondsOf([&] {
            std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
                return std::string_view(text.data() + a.start, size_t(a.end - a.start)) <
                       std::string_view(text.data() + b.start, size_t(b.end - b.start));
            });
        });
        benchmark::DoNotOptimize(lines.data());

        std::vector<int32_t> heap = original;
        plain += bench::secondsOf([&] {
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

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own under the system's temporary folder, removed at exit.
struct TempFolder {
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "vorlane-bench-XXXXXX");
        if (!mkdtemp(name.data()))
            std::abort();
        Path = name;
    }
    ~TempFolder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

const TempFolder& inputFolder() {
    static const TempFolder folder;
    return folder;
}

// The generated text up to its last line feed: GNU sort would end a last partial line.
std::filesystem::path allLinesInput() {
    static const std::filesystem::path path = [] {
        const std::string& text = bench::generatedText();
        const std::filesystem::path made = inputFolder().Path / "lines.txt";
        std::ofstream(made, std::ios::binary)
            .write(text.data(), std::streamsize(text.rfind('\n') + 1));
        return made;
    }();
    return path;
}

// Lines of a name, a tab, a seven-digit key and a tab, then letters; keys in random order.
std::filesystem::path keyedInput() {
    static const std::filesystem::path path = [] {
        std::vector<int32_t> keys(kLines);
        std::iota(keys.begin(), keys.end(), 0);
        std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
        static const char* const kNames[] = {"anna", "björn", "chloé", "dmitri", "eve"};
        std::string text;
        text.reserve(kLines * 40);
        char key[16];
        for (size_t i = 0; i < kLines; ++i) {
            std::snprintf(key, sizeof(key), "%07d", keys[i]);
            text += kNames[i % 5];
            text += '\t';
            text += key;
            text += "\tsome payload text ü\n";
        }
        const std::filesystem::path made = inputFolder().Path / "keyed.txt";
        std::ofstream(made, std::ios::binary) << text;
        return made;
    }();
    return path;
}

bool writeAll(int file, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = write(file, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// Load the file into a text buffer, sort its lines and save the text.
void sortFile(cQNFSortPattern& filter, const std::filesystem::path& in,
              const std::filesystem::path& out) {
    const int input = open(in.c_str(), O_RDONLY);
    const auto size = int32_t(lseek(input, 0, SEEK_END));
    osMemoryBlock text(size);
    char* bytes = text.LockAddress(0);
    const bool read = pread(input, bytes, size_t(size), 0) == size;
    text.Unlock();
    close(input);
    if (!read)
        std::abort();

    cProgressReporterStub reporter;
    int32_t start = 0, finish = size, cursor = 0;
    filter.Apply(text, start, finish, cursor, reporter);

    const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = writeAll(output, text.LockAddress(0), size_t(text.GetSize()));
    text.Unlock();
    close(output);
    if (!written)
        std::abort();
}

void sortFileAgainstGnuSort(benchmark::State& state, cQNFSortPattern& filter,
                            const std::filesystem::path& input, const std::string& sortOptions) {
    const std::filesystem::path ours = inputFolder().Path / "ours.txt";
    const std::filesystem::path gnu = inputFolder().Path / "gnu.txt";
    const std::string command =
        "LC_ALL=C sort " + sortOptions + " -o '" + gnu.string() + "' '" + input.string() + "'";
    bench::sideBySide(
        state, [&] { sortFile(filter, input, ours); },
        [&] {
            if (std::system(command.c_str()) != 0)
                std::abort();
        });
    if (readFile(ours) != readFile(gnu))
        state.SkipWithError("the two sorted files differ");
}

void BM_SortPatternAllLinesAgainstGnuSort(benchmark::State& state) {
    cQNFSortPattern filter;
    filter.SetRecordPattern(bench::linePattern());
    sortFileAgainstGnuSort(state, filter, allLinesInput(), "");
}
BENCHMARK(BM_SortPatternAllLinesAgainstGnuSort)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SortPatternByKeyFieldAgainstGnuSort(benchmark::State& state) {
    cQNFSortPattern filter;
    filter.SetRecordPattern(bench::linePattern());
    filter.SetKeyPattern(bench::patternOf("0123456789", 1, 0, true));
    sortFileAgainstGnuSort(state, filter, keyedInput(), "-t '\t' -k2,2");
}
BENCHMARK(BM_SortPatternByKeyFieldAgainstGnuSort)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
