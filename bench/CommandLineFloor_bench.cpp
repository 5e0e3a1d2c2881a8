// One Sort Lines call on a file of three short lines through the command line (the vorlane
// program beside this one), with the shipped filters as the user's library, beside `vorlane
// --version`, which loads the same libraries and filters nothing. The call's peak memory
// (peak_kb) is what every call pays whatever its text, and what every larger text's peak stands
// on; baseline_peak_kb is the part of it that starting the program alone takes.
#include "bench/ProgramRun.h"
#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void BM_CommandLineFloor_vs_Version(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto root =
        std::filesystem::current_path() / ("vorlane-floor-bench-" + std::to_string(::getpid()));
    const auto config = root / "config";
    std::filesystem::create_directories(config);
    std::filesystem::copy_file(folder / "Libraries" / "Original Filters.xml",
                               config / "Vorlane Filters.xml");
    const auto file = root / "fruit.txt";
    long peak = 0;
    long baselinePeak = 0;
    bench::sideBySide(
        state,
        [&] {
            peak = bench::runFilterInPlace(config, "Sort Lines", file);
            if (peak < 0)
                state.SkipWithError("the program failed");
        },
        [&] {
            baselinePeak = bench::runCommand({(folder / "vorlane").string(), "--version"}, [] {
                const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
                ::dup2(null, STDOUT_FILENO);
            });
            if (baselinePeak < 0)
                state.SkipWithError("the program's --version failed");
        },
        1.0,
        [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "pear\napple\nfig\n"; });
    state.counters["peak_kb"] = double(peak) / 1024;
    state.counters["baseline_peak_kb"] = double(baselinePeak) / 1024;
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_CommandLineFloor_vs_Version)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
