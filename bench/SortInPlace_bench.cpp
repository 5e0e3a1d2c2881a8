// The line sorts of the shipped library run in place through the command line (the vorlane
// program beside this one), as users run them, beside GNU sort writing the same file over itself
// (LC_ALL=C: byte order, which is code point order here, and its default parallel sort). Read the
// ratio of the times and the program's peak memory as a multiple of the file's size
// (peak_per_size; the goal is at most 1.3, and at most 2 for 8-byte lines near 2 GiB), with GNU
// sort's beside it (gnu_peak_per_size). Texts: 100 MB of tab-separated lines of about 90 bytes,
// whose second fields are unique so that no order depends on ties, sorted whole and by their
// second field, 37.5 MB of them by their second field, and 100 MB and 2,040 MB of 8-byte lines
// (the largest takes about 4.3 GB for the program and as much again for GNU sort, one after the
// other). Both programs must write the same file.
#include "bench/ProgramRun.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// A folder of its own under the system's temporary folder, with an empty configuration folder
// (the shipped library), removed at exit.
struct Folder {
    Folder() {
        std::string name = std::filesystem::temp_directory_path() / "vorlane-sort-bench-XXXXXX";
        if (!::mkdtemp(name.data()))
            std::abort();
        Path = name;
        std::filesystem::create_directories(Config());
    }
    ~Folder() { std::filesystem::remove_all(Path); }
    std::filesystem::path Config() const { return Path / "config"; }
    std::filesystem::path Path;
};

const Folder& folder() {
    static const Folder made;
    return made;
}

// Lines of a number, a tab, a unique key, a tab and words, up to about bytes bytes.
std::string fieldLines(size_t bytes) {
    std::mt19937 random(7);
    std::string text;
    text.reserve(bytes + 200);
    char line[200];
    for (long n = 0; text.size() < bytes; ++n) {
        int length = std::snprintf(line, sizeof line, "w%u\tk%09ld\tthe cat sat=on the mat%u",
                                   unsigned(random() % 1000000), n * 7919 % 1000000007,
                                   unsigned(random() % 10000));
        for (unsigned extra = random() % 4; extra > 0; --extra)
            length += std::snprintf(line + length, sizeof line - size_t(length),
                                    " and the dog%u ran=far", unsigned(random() % 1000));
        text.append(line, size_t(length)) += '\n';
    }
    return text;
}

// Lines of seven digits.
std::string shortLines(size_t bytes) {
    std::mt19937 random(3);
    std::string text;
    text.reserve(bytes);
    char line[16];
    while (text.size() + 8 <= bytes) {
        std::snprintf(line, sizeof line, "%07u\n", unsigned(random() % 10000000));
        text += line;
    }
    return text;
}

// A text kept in a file, so that this process stays small: a program started from it counts
// this process's memory, until it starts, as its own.
std::filesystem::path inputFile(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder().Path / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

bool sameFiles(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    std::string one(1 << 20, '\0'), two(1 << 20, '\0');
    for (;;) {
        first.read(one.data(), std::streamsize(one.size()));
        second.read(two.data(), std::streamsize(two.size()));
        if (first.gcount() != second.gcount() ||
            one.compare(0, size_t(first.gcount()), two, 0, size_t(second.gcount())) != 0)
            return false;
        if (first.gcount() == 0)
            return true;
    }
}

void sortInPlace(benchmark::State& state, const std::string& filter,
                 const std::filesystem::path& input, const std::vector<std::string>& gnuOptions) {
    const auto size = double(std::filesystem::file_size(input));
    const std::filesystem::path ours = folder().Path / "ours.txt";
    const std::filesystem::path gnu = folder().Path / "gnu.txt";
    std::vector<std::string> gnuSort = {"sort"};
    gnuSort.insert(gnuSort.end(), gnuOptions.begin(), gnuOptions.end());
    gnuSort.insert(gnuSort.end(), {"-o", gnu.string(), gnu.string()});
    long peak = 0, gnuPeak = 0;
    bench::sideBySide(
        state,
        [&] {
            peak = bench::runFilterInPlace(folder().Config(), filter, ours);
            if (peak < 0)
                state.SkipWithError("the program failed");
        },
        [&] {
            gnuPeak = bench::runCommand(gnuSort, [] { ::setenv("LC_ALL", "C", 1); });
            if (gnuPeak < 0)
                state.SkipWithError("GNU sort failed");
        },
        1.0,
        [&] {
            for (const auto& copy : {ours, gnu})
                std::filesystem::copy_file(input, copy,
                                           std::filesystem::copy_options::overwrite_existing);
        });
    if (!sameFiles(ours, gnu))
        state.SkipWithError("the two sorted files differ");
    state.counters["peak_per_size"] = double(peak) / size;
    state.counters["gnu_peak_per_size"] = double(gnuPeak) / size;
    state.counters["peak_MB"] = double(peak) / double(1 << 20);
}

constexpr size_t kMegabyte = size_t(1) << 20;

void BM_SortLinesInPlace_vs_GnuSort(benchmark::State& state) {
    static const auto input = inputFile("lines.txt", fieldLines(100 * kMegabyte));
    sortInPlace(state, "Sort Lines", input, {});
}
BENCHMARK(BM_SortLinesInPlace_vs_GnuSort)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The size in megabytes.
void BM_SortEightByteLinesInPlace_vs_GnuSort(benchmark::State& state) {
    const auto input = inputFile("short.txt", shortLines(size_t(state.range(0)) * kMegabyte));
    sortInPlace(state, "Sort Lines", input, {});
}
BENCHMARK(BM_SortEightByteLinesInPlace_vs_GnuSort)
    ->Arg(100)
    ->Arg(2040)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The size in megabytes times ten.
void BM_SortBySecondFieldInPlace_vs_GnuSort(benchmark::State& state) {
    const auto input = inputFile("fields.txt", fieldLines(size_t(state.range(0)) * kMegabyte / 10));
    sortInPlace(state, "Sort Lines by Second Field", input, {"-t", "\t", "-k2,2"});
}
BENCHMARK(BM_SortBySecondFieldInPlace_vs_GnuSort)
    ->Arg(375)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
