// Where the program keeps its files: the user's configuration and cache folders (XDG) and the
// read-only "Libraries" folder shipped with the executable. Each can be replaced by an
// environment variable, so that tests never touch a real home.
#pragma once

#include <filesystem>

namespace AppFolders {

// The user's configuration folder (~/.config), or VORLANE_CONFIG_DIR; empty when neither is
// known.
std::filesystem::path UserConfigFolder();

// The user's cache folder (~/.cache), or VORLANE_CACHE_DIR; empty when neither is known.
std::filesystem::path UserCacheFolder();

// VORLANE_LIBRARIES_DIR, else "Libraries" beside the executable when it exists, else
// ../share/vorlane/Libraries from the executable's folder. Nothing checks that it exists.
std::filesystem::path LibrariesFolder();

} // namespace AppFolders
