// What the application asks of the window layer, which installs itself on the application at
// start-up: the open editor windows (document and batch windows) and the mouse cursor.
#pragma once

#include <vector>

class iEditorWindow {
public:
    virtual ~iEditorWindow() = default;
    // Saves the document when it has a file and changes; without a file asks for one only when
    // askForFile is set. False when nothing was started (a busy window is not saved).
    virtual bool UserSave(bool askForFile) = 0;
};

class iAppWindows {
public:
    virtual ~iAppWindows() = default;
    // The open editor windows, front window first.
    virtual std::vector<iEditorWindow*> GetAllEditors() = 0;
    // The system's wait cursor while busy, the standard cursor otherwise.
    virtual void SetBusyCursor(bool busy) = 0;
};
