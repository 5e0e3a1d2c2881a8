#include "common/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

namespace StandardStreams {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(size_t(put));
    }
    return true;
}

bool WriteOutput(std::string_view bytes) {
    return WriteAll(STDOUT_FILENO, bytes);
}

bool WriteError(std::string_view bytes) {
    return WriteAll(STDERR_FILENO, bytes);
}

} // namespace StandardStreams
