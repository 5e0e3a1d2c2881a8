#include "library/LibraryFileWriter.h"

#include "common/ScopeGuard.h"
#include "core/text/streams/ReplacementFile.h"

#include <system_error>

namespace LibraryFileWriter {

namespace {

// The replaced file is held under this name between the rename and the rotation; a store that
// was killed in between leaves it, and the next store removes it first.
std::filesystem::path heldName(const std::filesystem::path& target) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+.
    std::string name = ".";
    name += target.filename().string();
    name += ".vorlane-previous";
    std::filesystem::path held = target;
    held.replace_filename(name);
    return held;
}

// A second name for the current file, which survives the rename of the new one over it. Where
// the file system has no hard links it is copied instead. False when there is nothing to hold.
bool holdCurrent(const std::filesystem::path& target, const std::filesystem::path& held) {
    std::error_code error;
    std::filesystem::remove(held, error);
    if (!std::filesystem::is_regular_file(target, error))
        return false;
    std::filesystem::create_hard_link(target, held, error);
    if (error)
        std::filesystem::copy_file(target, held, error);
    return !error;
}

// Renames are not checked: the new library is in place whatever they do, and a failed one
// only leaves an older backup.
void rotate(const std::filesystem::path& held, const Backups& backups) {
    std::error_code error;
    if (std::filesystem::exists(backups.First, error))
        std::filesystem::rename(backups.First, backups.Second, error);
    else
        std::filesystem::remove(backups.Second, error);
    std::filesystem::rename(held, backups.First, error);
    if (error)
        std::filesystem::remove(held, error);
}

void run(const FaultHook& hook, Step step) {
    if (hook)
        hook(step);
}

} // namespace

void Write(const std::filesystem::path& target, const std::string& text, const Backups* backups,
           const FaultHook& hook) {
    ReplacementFile replacement(target);
    run(hook, Step::Write);
    replacement.File().Write(text.data(), text.size());
    run(hook, Step::Flush);
    replacement.File().Sync();
    const std::filesystem::path held = heldName(replacement.Target());
    const bool holding = backups && holdCurrent(replacement.Target(), held);
    ScopeGuard dropHeld([&] {
        std::error_code error;
        if (holding)
            std::filesystem::remove(held, error);
    });
    run(hook, Step::Rename);
    replacement.Commit();
    dropHeld.dismiss();
    if (holding)
        rotate(held, *backups);
}

} // namespace LibraryFileWriter
