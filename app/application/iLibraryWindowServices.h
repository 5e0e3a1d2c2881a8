// What the filter library opens in the window layer: the Filter Library window, the preferences
// folder in the desktop's file manager, and the library's own dialogs. The window layer hands it
// over among the application's services; without one nothing opens and every dialog answers
// Cancel.
#pragma once

#include "library/iLibraryDialogs.h"

#include <filesystem>

class iLibraryWindowServices : public iLibraryDialogs {
public:
    // The Filter Library window to the front, made when none is open.
    virtual void OpenFilterLibrary() = 0;
    virtual void RevealFolder(const std::filesystem::path& folder) = 0;
};
