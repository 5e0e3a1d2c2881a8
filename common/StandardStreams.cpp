#include "common/StandardStreams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace StandardStreams {

// Written in parts of at most 1 MiB: the kernel gives a write of 2 MiB or more huge cache pages,
// cut from the largest free blocks, which a virtual machine has often handed back to its host
// and faults in again (one write of 100 MB to a new file took 70-130 ms, parts of 1 MiB 27 ms).
constexpr size_t kPart = size_t(1) << 20;

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor, bytes.data(), std::min(kPart, bytes.size()));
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
