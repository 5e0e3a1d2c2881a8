// Runs programs as a shell calls them, for benchmarks that read a whole process's time and
// memory: the vorlane program beside the benchmark program, and the tools it is measured against.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Runs the command (its first argument looked up in PATH) and waits for it; answers its peak
// resident memory in bytes, or -1 when it could not run or did not succeed. setUp runs in the
// new process before the command starts.
long runCommand(const std::vector<std::string>& arguments,
                const std::function<void()>& setUp = nullptr);

// `vorlane --filter FILTER FILE` of the build the benchmarks belong to, with the configuration
// (library) folder given and without a session bus, so that it filters the file itself; answers
// as runCommand.
long runFilterInPlace(const std::filesystem::path& config, const std::string& filter,
                      const std::filesystem::path& file);

} // namespace bench
