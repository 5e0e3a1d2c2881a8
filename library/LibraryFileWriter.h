// Writes a filter file whole: the text goes to a temporary file beside the target, is flushed to
// the disk and renamed over the target, so the target is at every moment either the old file or
// the complete new one. For the library file the two backups rotate only once the new file is
// in place: the file it replaced becomes the first backup and the first backup the second.
// Any failure raises a RuntimeException and leaves the target and the backups as they were.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace LibraryFileWriter {

// The steps of a write, named for the fault hook that tests use to fail each one.
enum class Step { Write, Flush, Rename };
using FaultHook = std::function<void(Step)>;

struct Backups {
    std::filesystem::path First;
    std::filesystem::path Second;
};

// Writes text as the file target. With backups, the file it replaces is kept as the first
// backup. The hook, when given, runs before each step and fails it by raising.
void Write(const std::filesystem::path& target, const std::string& text, const Backups* backups,
           const FaultHook& hook);

} // namespace LibraryFileWriter
