// What the application asks of the window layer, which hands it over among the application's
// services at start-up: the open editor windows (document and batch windows), the mouse cursor, and
// the windows and dialogs that start-up, the string commands and the requests of other programs
// open. Without a window layer (a run from the command line) none of them exists.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class iEditorFilters;

class iEditorWindow {
public:
    virtual ~iEditorWindow() = default;
    // Saves the document when it has a file and changes; without a file asks for one only when
    // askForFile is set. False when nothing was started (a busy window is not saved).
    virtual bool UserSave(bool askForFile) = 0;
};

class iWindowServices {
public:
    virtual ~iWindowServices() = default;
    // The open editor windows, front window first.
    virtual std::vector<iEditorWindow*> GetAllEditors() = 0;
    // The system's wait cursor while busy, the standard cursor otherwise.
    virtual void SetBusyCursor(bool busy) = 0;

    // The frontmost visible window that is not floating, when it is an editor window.
    virtual iEditorFilters* GetFrontNonFloaterEditor() = 0;
    // The modal filter selector: one filter (selectionType 0) or several (1); empty on Cancel.
    virtual std::vector<std::string>
    UserSelectFilter(const std::string& category, const std::string& preset, int selectionType) = 0;

    // The hidden global filter palette, made once at start-up.
    virtual void CreateGlobalFilterPalette() = 0;
    virtual void OpenGlobalFilterPalette() = 0;
    virtual void UserNewTextEditor() = 0;
    virtual void UserOpenFile(bool anyType) = 0;
    virtual void UserOpenClipboard() = 0;
    virtual void MinimizeAllDocuments() = 0;
    // The user's Quit: each window may refuse through its own question (a changed document asks
    // to be saved), and only when none refuses does the program end.
    virtual void QuitProgram() = 0;
    // The ready document window (or a new one), shown.
    virtual void ShowReadyEditor() = 0;
    // A window that shows the file comes forward; otherwise the file opens in the ready window.
    virtual void OpenFileInEditor(const std::filesystem::path& file) = 0;
    // Each file in a document window (one file: the ready window; several: new windows), then
    // printed with the print dialog when print is set.
    virtual void OpenDocuments(const std::vector<std::filesystem::path>& files, bool print) = 0;
};
