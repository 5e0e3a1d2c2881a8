// A window's claim on its folder in the undo cache: a lock on a file inside the folder, held
// for the window's life. A folder whose lock anyone can take belongs to no running window (its
// run was killed) and holds nothing but stale copies of documents, so the start-up sweep
// deletes it.
#pragma once

#include "core/text/streams/PosixFile.h"

#include <filesystem>
#include <optional>

class UndoFolderLock {
public:
    // Locks folder, creating its lock file; none when the lock cannot be had.
    static std::optional<UndoFolderLock> Take(const std::filesystem::path& folder);

private:
    explicit UndoFolderLock(PosixFile file) : file_(std::move(file)) {}
    PosixFile file_;
};

// Deletes every window folder of the undo cache that no running window holds locked.
void SweepUndoCache(const std::filesystem::path& cache);
