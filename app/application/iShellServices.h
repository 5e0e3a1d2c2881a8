// What the application asks of the shell's own windows: the first-run introduction, the about
// box, the preferences window and the version notes. The window layer hands it over among the
// application's services; without one (a run from the command line) nothing is shown, and a
// first run stays a first run for the next start.
#pragma once

class iShellServices {
public:
    virtual ~iShellServices() = default;
    // The first-run introduction, modal; false when the user left it with Quit.
    virtual bool RunIntroduction() = 0;
    // The about box, modal; returns when it is closed.
    virtual void UserOpenAboutBox() = 0;
    // The preferences window, modal; returns when it is closed.
    virtual void OpenPreferencesDialog() = 0;
    // The notes on this version's known issues, modal; returns when they are closed.
    virtual void ShowVersionNotes() = 0;
};
