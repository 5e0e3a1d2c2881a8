#include "core/text/streams/FileClaim.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

std::optional<FileClaim> FileClaim::TryTake(const std::filesystem::path& file) {
    for (;;) {
        PosixFile opened = PosixFile::OpenForReading(file);
        if (!opened.IsOpen())
            raiseFileSystemError(errno, file);
        while (::flock(opened.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return std::nullopt;
            if (errno != EINTR)
                raiseFileSystemError(errno, file);
        }
        // The run that held it may have renamed a new file over it: claim that one instead.
        struct stat held {};
        struct stat named {};
        if (::fstat(opened.Descriptor(), &held) != 0)
            raiseFileSystemError(errno, file);
        if (::stat(file.c_str(), &named) != 0)
            raiseFileSystemError(errno, file);
        if (held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return FileClaim(std::move(opened));
    }
}

std::string FileClaim::HeldMessage(const std::filesystem::path& file) {
    return file.string() + ": another run is filtering or saving this file.";
}
