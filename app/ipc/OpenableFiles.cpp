/*
 * Sorts paths into files to open and messages about the rest by asking only for their status, so
 * no path is opened here.
 */
#include "app/ipc/OpenableFiles.h"

namespace OpenableFiles {

Checked Check(const std::vector<std::filesystem::path>& paths) {
    Checked checked;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        // The overload with an error code does not throw for a missing path, so the loop goes on
        // to the next one. Symbolic links are followed: a link to a regular file passes under its
        // own name.
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (status.type() == std::filesystem::file_type::regular)
            checked.Files.push_back(path);
        else if (status.type() == std::filesystem::file_type::directory)
            checked.Problems.push_back(path.string() + ": a folder, not a file.");
        else if (!std::filesystem::exists(status))
            checked.Problems.push_back(path.string() + ": no such file.");
        else
            checked.Problems.push_back(path.string() +
                                       ": not a regular file (a FIFO, a socket or a device).");
    }
    return checked;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string joined;
    // The break goes before each message but the first, so the result has no trailing break and no
    // messages give an empty string.
    for (const std::string& problem : problems)
        joined += (joined.empty() ? "" : "\n") + problem;
    return joined;
}

} // namespace OpenableFiles
