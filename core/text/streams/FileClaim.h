// A run's hold of a user's file from its read to its last write, among the program's runs in
// every process: an exclusive flock on the file. A file replaced by renaming gets a new inode,
// so a claim taken on the old one is taken again on the file the path names now; a second run
// thus waits for, or is refused, the whole read, filter and write of the first, and never
// interleaves with it. Other programs do not take it: what they change is caught before the
// write (ReplacementFile::Expect).
#pragma once

#include "core/text/streams/PosixFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

class FileClaim {
public:
    // The claim of the file, or none when another run holds it. Raises when the file cannot
    // be opened for reading or is not a regular file.
    static std::optional<FileClaim> TryTake(const std::filesystem::path& file);

    FileClaim(FileClaim&&) noexcept = default;
    FileClaim& operator=(FileClaim&&) noexcept = default;

    // The message of a refusal because another run holds the file.
    static std::string HeldMessage(const std::filesystem::path& file);

    // The claimed file, open for reading, so that the run reads what it claimed without opening
    // it again, and what the file was when claimed.
    PosixFile& File() { return file_; }
    const struct stat& Status() const { return status_; }
    // Asks again what the file is, once the holder itself has changed it.
    void Refresh();
    // The claimed file's path with every symbolic link resolved, as the system names it.
    const std::filesystem::path& RealPath() const { return real_; }

private:
    FileClaim(PosixFile file, const struct stat& status, std::filesystem::path real)
        : file_(std::move(file)), status_(status), real_(std::move(real)) {}
    PosixFile file_;
    struct stat status_;
    std::filesystem::path real_;
};
