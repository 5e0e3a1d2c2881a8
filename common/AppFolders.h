// Where the program keeps its files: the user's configuration and cache folders (XDG) and the
// read-only "Libraries" folder shipped with the executable. An environment variable may name
// each of the program's own folders outright, so that tests never touch a real home.
#pragma once

#include <filesystem>

namespace AppFolders {

// The user's configuration folder (~/.config, or $XDG_CONFIG_HOME); empty when unknown.
std::filesystem::path UserConfigFolder();

// The user's cache folder (~/.cache, or $XDG_CACHE_HOME); empty when unknown.
std::filesystem::path UserCacheFolder();

// VORLANE_CONFIG_DIR: the very folder of the preferences and the filter library, in place of
// the one inside the user's configuration folder; empty when unset.
std::filesystem::path ConfigFolderOverride();

// VORLANE_CACHE_DIR: the very folder of the undo cache, in place of the one inside the user's
// cache folder; empty when unset.
std::filesystem::path CacheFolderOverride();

// VORLANE_LIBRARIES_DIR, else "Libraries" beside the executable when it exists, else
// ../share/vorlane/Libraries from the executable's folder. Nothing checks that it exists.
std::filesystem::path LibrariesFolder();

} // namespace AppFolders
