// The login item: an XDG autostart entry of our own, "autostart/vorlane.desktop" in the user's
// configuration folder, that starts the program when the user logs in. The entry carries a
// mark of ours; a file of that name without the mark belongs to someone else and is never
// changed or removed.
#pragma once

#include <filesystem>

namespace StartupItems {

// Whether our entry starts this program.
bool HasStartupItem(const std::filesystem::path& program);
// Makes our entry start this program; true when it already does or now does. False when the
// name is taken by a file that is not ours or the entry cannot be written.
[[nodiscard]] bool AddStartupItem(const std::filesystem::path& program);
// Removes our entry when it starts this program; true when it was removed.
bool RemoveStartupItem(const std::filesystem::path& program);

} // namespace StartupItems
