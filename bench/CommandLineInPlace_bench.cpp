// A 100 MB file filtered in place through the command line (the vorlane program beside this one)
// with a filter that changes nothing, beside a plain read of the file and a write of its bytes
// into a new file renamed over it. The ratio of the times is read, and the program's peak memory
// as a multiple of the file's size (peak_per_size).
#include "bench/ProgramRun.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr size_t kFileBytes = size_t(100) << 20;

// One Replace Text filter whose text never occurs in the file.
constexpr const char* kLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="1">
    <item0 type="replace text filter" version="1">
      <name type="string" version="1">Nothing</name>
      <findstring type="string" version="1">no such words</findstring>
      <replacestring type="string" version="1">x</replacestring>
    </item0>
  </filters>
</root>
)";

void writeSample(const std::filesystem::path& file) {
    const std::string line = "The quick brown fox jumps over the lazy dog, and the dog sleeps.\n";
    std::string text;
    text.reserve(kFileBytes);
    while (text.size() + line.size() <= kFileBytes)
        text += line;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// What any replacing program does at least: the file read whole, its bytes written to a new
// file beside it, flushed and renamed over it.
bool readAndWrite(const std::filesystem::path& file) {
    std::string bytes(std::filesystem::file_size(file), '\0');
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool read = in >= 0 && ::read(in, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (in >= 0)
        ::close(in);
    const auto temporary = file.string() + ".new";
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = out >= 0 &&
                         ::write(out, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                         ::fsync(out) == 0;
    if (out >= 0)
        ::close(out);
    return read && written && ::rename(temporary.c_str(), file.c_str()) == 0;
}

void BM_CommandLineInPlace_vs_ReadWrite(benchmark::State& state) {
    const auto root =
        std::filesystem::current_path() / ("vorlane-inplace-bench-" + std::to_string(::getpid()));
    const auto config = root / "config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "Vorlane Filters.xml") << kLibrary;
    const auto ours = root / "ours.txt";
    const auto theirs = root / "theirs.txt";
    writeSample(ours);
    writeSample(theirs);
    long peak = 0;
    bench::sideBySide(
        state,
        [&] {
            peak = bench::runFilterInPlace(config, "Nothing", ours);
            if (peak < 0)
                state.SkipWithError("the program failed");
        },
        [&] {
            if (!readAndWrite(theirs))
                state.SkipWithError("the plain read and write failed");
        });
    state.counters["peak_per_size"] = double(peak) / double(kFileBytes);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CommandLineInPlace_vs_ReadWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
