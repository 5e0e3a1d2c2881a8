// The files of a request to open or print, checked before any of them is opened: a path that
// does not exist or is not a regular file (a folder, a FIFO, a device) is refused with a message
// for the caller, since opening a FIFO or a device would wait for as long as nobody writes to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace OpenableFiles {

struct Checked {
    // The files that can be opened, in the order given.
    std::vector<std::filesystem::path> Files;
    // One message for each path refused, in the order given.
    std::vector<std::string> Problems;
};

Checked Check(const std::vector<std::filesystem::path>& paths);

// The messages one to a line.
std::string Joined(const std::vector<std::string>& problems);

} // namespace OpenableFiles
