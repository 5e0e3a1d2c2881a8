#include "core/text/streams/FileClaim.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

std::optional<FileClaim> FileClaim::TryTake(const std::filesystem::path& file) {
    for (;;) {
        // Without waiting: a FIFO would wait for a writer. A regular file reads alike either way.
        PosixFile opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (!opened.IsOpen())
            raiseFileSystemError(errno, file);
        while (::flock(opened.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return std::nullopt;
            if (errno != EINTR)
                raiseFileSystemError(errno, file);
        }
        struct stat held {};
        if (::fstat(opened.Descriptor(), &held) != 0)
            raiseFileSystemError(errno, file);
        if (!S_ISREG(held.st_mode))
            raiseFileSystemError(S_ISDIR(held.st_mode) ? EISDIR : EINVAL, file);
        // The run that held it may have renamed a new file over it: claim that one instead.
        struct stat named {};
        if (::stat(file.c_str(), &named) != 0)
            raiseFileSystemError(errno, file);
        if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            auto real = ::RealPath(file, opened);
            return FileClaim(std::move(opened), held, std::move(real));
        }
    }
}

void FileClaim::Refresh() {
    if (::fstat(file_.Descriptor(), &status_) != 0)
        raiseFileSystemError(errno);
}

std::string FileClaim::HeldMessage(const std::filesystem::path& file) {
    return file.string() + ": another run is filtering or saving this file.";
}
