// What the auto-save timer asks of the application.
#pragma once

class iAutoSaveApp {
public:
    virtual ~iAutoSaveApp() = default;
    // Whether the application is the active one.
    virtual bool IsFront() = 0;
    // Asks every editor window to save; silent saves never ask the user anything.
    virtual void SaveAllDocuments(bool silent) = 0;
    // The auto-save switch.
    virtual bool GetAutoSave() = 0;
};
