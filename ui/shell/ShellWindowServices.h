// The shell's windows as the application reaches them: each call builds a new window, runs it
// modally and drops it. The preferences window learns here what this desktop lacks: a system
// tray for the status-bar menu, and the desktop layer that hot keys and hot corners need.
#pragma once

#include "app/application/iShellServices.h"

class ShellWindowServices : public iShellServices {
public:
    bool RunIntroduction() override;
    void UserOpenAboutBox() override;
    void OpenPreferencesDialog() override;
    void ShowVersionNotes() override;
};
