/*
 * Claims undo cache folders through an advisory flock on a file inside each, and clears out the
 * folders whose lock can be had. Take hands the locked descriptor to the returned object, and the
 * claim lasts as long as that descriptor stays open.
 */
#include "ui/editor/history/UndoFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

namespace {

constexpr const char* kLockName = "Window Lock";
constexpr mode_t kOwnerReadWrite = 0600;

// LOCK_NB makes a lock held elsewhere fail at once instead of waiting. A closed PosixFile stands
// for either failure, the open or the lock.
PosixFile lockedFile(const std::filesystem::path& folder, int flags) {
    const auto path = folder / kLockName;
    PosixFile file(
        ::open(path.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC, kOwnerReadWrite));
    if (file.IsOpen() && ::flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0)
        return PosixFile();
    return file;
}

} // namespace

std::optional<UndoFolderLock> UndoFolderLock::Take(const std::filesystem::path& folder) {
    PosixFile file = lockedFile(folder, O_CREAT);
    if (!file.IsOpen())
        return std::nullopt;
    return UndoFolderLock(std::move(file));
}

void SweepUndoCache(const std::filesystem::path& cache) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(cache, error)) {
        if (!entry.is_directory(error) || entry.is_symlink(error))
            continue;
        // A folder without a lock file was never claimed by a window that is still running.
        const bool unclaimed = !std::filesystem::exists(entry.path() / kLockName, error);
        // Flags of 0 leave out O_CREAT, so the sweep makes no lock files. The lock is held until
        // the folder is removed.
        const PosixFile lock = unclaimed ? PosixFile() : lockedFile(entry.path(), 0);
        if (unclaimed || lock.IsOpen())
            std::filesystem::remove_all(entry.path(), error);
    }
}
