// The application object: the one instance that every part of the program reaches through App.
// It owns the preferences store and answers its hooks (the defaults table and publication),
// keeps the registry of object factories, and offers the application's small services: the
// waiting list of library-change listeners, the running number of editor windows, the busy
// cursor, the file encodings in use, the program's folders and auto-save.
#pragma once

#include "ErrorReporting.h"
#include "PrefsApp.h"
#include "TextEncoding.h"
#include "iAutoSaveApp.h"
#include "iInstanceFactory.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cAutoSaveTimer;
class iAppWindows;
class iFiltersUpdate;

class Vorlane : public PrefsApp,
                public ErrorReporting,
                public iAutoSaveApp,
                public iInstanceFactory {
public:
    // The new object becomes the application object; there is one at a time.
    Vorlane();
    ~Vorlane() override;
    Vorlane(const Vorlane&) = delete;
    Vorlane& operator=(const Vorlane&) = delete;

    // Shows one message box: the context, the number and the message on three lines.
    void ReportError(const std::string& context, int32_t number,
                     const std::string& message) override;

    // Object factories (the application's registry, asked in registration order).
    void RegisterFactory(std::shared_ptr<iInstanceFactory> factory);
    void UnregisterFactory(const std::shared_ptr<iInstanceFactory>& factory);
    Variant CreateInstance(const std::string& typeName) override;
    // The model's factories, then a font style and a print layout.
    void RegisterFactories();

    // Preferences: creates the store when there is none and loads it (defaults on any failure).
    void LoadPreferences();
    // The store's save; nothing before the store exists.
    void SavePreferences();
    // The store's folder; raises a RuntimeException while there is no store.
    std::optional<std::filesystem::path> LocatePreferencesFolder();

    void AddDefaultPreferences() override;
    void PublishPreferences() override;
    void RecordPreferences() override;
    void VerifyPreferences() override {}
    void RemoveOldPreferences() override {}
    std::string GetOwnerName() override { return "Kelmorn Works"; }
    std::string GetProductName() override { return "Vorlane"; }
    std::string GetProductPreferencesName() override { return "Vorlane Preferences.xml"; }
    void GetPrefsStreamType(std::string& type, std::string& version, std::string& application,
                            std::string& applicationversion) override;
    cPreferences* GetPreferences() override { return Preferences.get(); }

    // Library-change listeners that register before the filter library manager opens wait here;
    // the manager takes them when it opens and then empties the list.
    void RegisterFiltersUpdate(iFiltersUpdate* listener);
    void UnregisterFiltersUpdate(iFiltersUpdate* listener);
    std::vector<iFiltersUpdate*>& GetFiltersUpdateQueue() { return FiltersUpdateQueue; }
    void ClearFiltersUpdateQueue() { FiltersUpdateQueue.clear(); }

    // The next editor window's number (1 for the first); numbers are never reused.
    int32_t GetDocWindowCount() { return ++DocWindowCount; }

    // Installs the window layer (not owned); nullptr removes it.
    void SetWindows(iAppWindows* windows) { windows_ = windows; }
    void BusyCursor(bool busy);
    // Gives the program's threads and pending events one turn.
    void YieldTime();

    bool IsFront() override { return IsForeground; }
    // Kept by the application's activate and deactivate events.
    void SetForeground(bool front) { IsForeground = front; }

    // The encodings of "DefaultOpenFileEncoding" and "DefaultSaveFileEncoding" as last
    // published; the system's default for a name the table does not know.
    TextEncoding GetOpenFileEncoding() const;
    TextEncoding GetSaveFileEncoding() const;

    // "<user cache>/Kelmorn Works/Vorlane/Undo Cache", created (owner only) when missing; none
    // when it cannot be.
    std::optional<std::filesystem::path> LocateUndoFolder();
    // "Help Files" in the read-only "Libraries" folder; none when it does not exist.
    std::optional<std::filesystem::path> LocateHelpFolder();

    // Auto-save.
    void StartupAutoSave();
    void ShutdownAutoSave();
    void SaveAllDocuments(bool silent) override;
    bool GetAutoSave() override { return AutoSave; }
    void SetAutoSave(bool on) { AutoSave = on; }

private:
    std::unique_ptr<cPreferences> Preferences;
    int32_t DocWindowCount = 0;
    std::vector<iFiltersUpdate*> FiltersUpdateQueue;
    std::unique_ptr<cAutoSaveTimer> AutoSaveTimer;
    bool IsForeground = false;
    bool AutoSave = false;
    std::string OpenFileEncoding;
    std::string SaveFileEncoding;
    iAppWindows* windows_ = nullptr;
};

// The application object; raises a RuntimeException when there is none.
Vorlane& App();
