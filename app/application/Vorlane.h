// The application object: the one instance that every part of the program reaches through App.
// It owns the preferences store and answers its hooks (the defaults table and publication),
// keeps the registry of object factories, and offers the application's small services: the
// waiting list of library-change listeners, the running number of editor windows, the busy
// cursor, the file encodings in use, the program's folders, auto-save, the hot tasks, the
// status-bar menu and the handlers of the menu commands that need no document window.
#pragma once

#include "app/application/AppServices.h"
#include "app/application/iAutoSaveApp.h"
#include "app/application/iRecentFilesServer.h"
#include "app/prefs/PrefsApp.h"
#include "common/ErrorReporting.h"
#include "core/interfaces/iFiltersUpdate.h"
#include "core/text/encodings/TextEncoding.h"
#include "filters/model/iHotTaskProvider.h"
#include "filters/model/iInstanceFactory.h"
#include "library/LibraryDocument.h"
#include "platform/runtime/ServiceSlot.h"

#include <QEventLoopLocker>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AppLibraryServices;
class OpenLibraryServices;
class cAutoSaveTimer;
class cFilterManager;
class iWindowServices;
class iBatchServices;
class iDesktopFront;
class iGlobalMenu;
class iHotTaskScanner;
class iLibraryWindowServices;
class iScriptDialogs;
class RuntimeException;

class Vorlane : public PrefsApp,
                public ErrorReporting,
                public iAutoSaveApp,
                public iInstanceFactory,
                public iFiltersUpdate,
                public iHotTaskProvider,
                public iRecentFilesServer {
public:
    // It becomes the application object only through InstalledVorlane.
    Vorlane();
    ~Vorlane() override;
    Vorlane(const Vorlane&) = delete;
    Vorlane& operator=(const Vorlane&) = delete;

    // Tells the user the context, the number and the message on three lines.
    void ReportError(const std::string& context, int32_t number,
                     const std::string& message) override;
    // Tells the user the text through the reporter of the services; raises a RuntimeException
    // while there is none, so that no message is dropped without a word.
    void ShowMessage(const std::string& text);
    // ShowMessage for the notice a command answered; nothing for an empty one.
    void ShowNotice(const std::string& notice);

    // Object factories (the application's registry, asked in registration order).
    void RegisterFactory(std::shared_ptr<iInstanceFactory> factory);
    void UnregisterFactory(const std::shared_ptr<iInstanceFactory>& factory);
    Variant CreateInstance(const std::string& typeName) override;
    // The filter types, the model's factories, a font style, a print layout, then the window
    // layer's factories in the order given.
    void RegisterFactories();
    // The window layer's services, which the composition root hands over whole before start-up
    // and takes back (with none) when the windows go.
    void UseServices(AppServices services) { services_ = std::move(services); }
    const AppServices& Services() const { return services_; }
    const EditorMakers& GetEditorMakers() const { return services_.Editors; }

    // Life cycle. The Open event brings the services up in their fixed order and opens the first
    // windows; a Quit in the first-run introduction ends it at once with exit status 0 and
    // nothing written. The Close event takes the services down and stores the preferences.
    void Event_Open();
    void Event_Close();
    void Event_Activate();
    void Event_Deactivate();
    void Event_NewDocument();
    void Event_OpenDocument(const std::filesystem::path& file);
    // Handled (true) exactly for error number 0.
    bool Event_UnhandledException(const RuntimeException& error);
    void StartupActions();
    // Runs the introduction; false when the user quit it.
    bool FirstRun();
    void NewVersionCheck();
    void ShowVersionNotes();
    bool AlreadyRunning() { return false; }
    // The services a filter run needs, without windows: the object factories, the preferences
    // and the filter library. The Open event runs the same steps in its order; by themselves
    // they only read: the library and the preferences are written by the Open and Close events.
    // A run of a few named filters builds the library's filters on demand.
    void OpenFilterServices(LibraryDocument::Building building = LibraryDocument::Building::All);
    // Asks the event loop to end with the status; the program then leaves without its Close.
    void Quit(int status);
    // Another program's request to quit: with windows it is the user's Quit, which a changed
    // document can cancel; without them the Close event runs and the program ends.
    void QuitRequest();
    bool IsQuitting() const { return quitting_; }
    bool IsLaunching() const { return aeLaunching; }

    // The filter library manager; raises a RuntimeException while there is none.
    cFilterManager& GetFilterManager();
    bool HasFilterManager() const { return FilterManager != nullptr; }
    // iFiltersUpdate: the library changed, so the hot tasks are collected again.
    void FiltersUpdate() override { HotTaskRefresh(); }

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

    // The window layer's services; nullptr in a run without windows.
    iWindowServices* GetWindows() const { return services_.Windows; }
    iBatchServices* GetBatchWindows() const { return services_.BatchWindows; }
    iLibraryWindowServices* GetLibraryWindows() const { return services_.LibraryWindows; }
    iDesktopFront* GetDesktopFront() const { return services_.DesktopFront; }
    iScriptDialogs* GetScriptDialogs() const { return services_.ScriptDialogs; }
    void BusyCursor(bool busy);
    // Gives the program's threads and pending events one turn.
    void YieldTime();

    // In front as the toolkit last said, and, where the desktop can tell, as the desktop says:
    // the toolkit misses the loss of the front when its window goes while another application
    // is brought forward, as the release-keys window does.
    bool IsFront() override;
    // Kept by the application's activate and deactivate events.
    void SetForeground(bool front) { IsForeground = front; }

    // The encodings of "DefaultOpenFileEncoding" and "DefaultSaveFileEncoding" as last
    // published; the system's default for a name the table does not know.
    TextEncoding GetOpenFileEncoding() const;
    TextEncoding GetSaveFileEncoding() const;

    // "<user cache>/Kelmorn Works/Vorlane/Undo Cache", or the folder VORLANE_CACHE_DIR names,
    // created (owner only) when missing; none
    // when it cannot be.
    std::optional<std::filesystem::path> LocateUndoFolder();
    // "Help Files" in the read-only "Libraries" folder; none when it does not exist.
    std::optional<std::filesystem::path> LocateHelpFolder();

    // Editor windows through the window layer.
    void MinimizeAllDocuments();
    void ShowAllDocuments();
    void OpenPreferencesDialog();
    // The file-encodings dialog on the encodings of this run; the preferences keep theirs.
    void UserSetFileEncodings();

    // Hot tasks: the scanner runs from the Open event to the Close event and asks the
    // application, then the filter library, for tasks.
    void StartupHotTasks();
    void ShutdownHotTasks();
    void HotTaskRefresh();
    // Appends the built-in tasks that are switched on, each with a copy of its trigger.
    void GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) override;
    // Why hot keys and hot corners cannot work in this session, as found at start-up, for the
    // preferences window; empty where they can.
    const std::string& GetHotTasksUnavailable() const { return HotTasksUnavailable; }

    // The status-bar menu: shown, rebuilt or closed as "ShowGlobalMenu" says. A closed menu
    // stays; one that could not open is dropped, and the next publication tries again.
    void RefreshGlobalMenu();
    void StartupGlobalMenu();
    void ShutdownGlobalMenu();
    void EnableGlobalMenu(bool enabled);
    bool IsGlobalMenuEnabled() const { return true; }
    bool HasGlobalMenu() const { return GlobalMenu != nullptr; }
    // Why the status-bar menu could not be shown at its last opening, for the preferences
    // window; empty where it could.
    const std::string& GetGlobalMenuUnavailable() const { return GlobalMenuUnavailable; }

    // Menu handlers, named after their items; each answers whether the command was handled.
    bool _mAboutVorlane_Action();
    bool _mEditPreferences_Action();
    bool _mPageLayout_Action();
    bool _mEditFilters_Action(int32_t index);
    bool _mNewEditor_Action();
    bool _mPageSetup_Action();
    bool _mNewBatchEditor_Action();
    bool _mOpenFile_Action();
    bool _mMinimizeAll_Action();
    bool _mShowAll_Action();
    bool _mSaveAll_Action();
    bool _mAutoSave_Action();
    bool _mEmailKW_Action();
    bool _mGoToKW_Action();
    bool _mNewEditorClipboard_Action();
    bool _mOpenAny_Action();
    bool _mSetFileEncodings_Action();
    bool _mGlobalFilterPalette_Action();
    bool _mFindNext_Action();
    bool _mFindPrevious_Action();
    bool _mReplace_Action();
    bool _mReplaceAll_Action();
    bool _mCountMatches_Action();
    bool _mExtractMatches_Action();
    bool _mFindToFilter_Action();
    bool _mReplaceFind_Action();
    // Asks for the shift character and stores what the prompt returns, whole, as "ShiftText".
    bool _mSetShiftCharacter_Action();
    bool _mFilterClipboard_Action();
    // With no window to take it, stops every run the program started itself (the clipboard,
    // other applications, D-Bus requests).
    bool _mStopFiltering_Action();
    bool _mViewVersionNotes_Action();
    bool _mClearRecentItems_Action();
    bool _mClearMissingItems_Action();
    bool _mReplaceForward_Action();

    // The recent-files list: the files opened or saved under a new name, oldest first, kept in
    // the preference "RecentFiles" across launches. Two paths are one file when their canonical
    // paths are equal byte for byte; after an addition the list holds at most "RecentFilesMax"
    // entries (none below 0); a path holding CR or LF is not recorded.
    std::vector<std::filesystem::path> RecentFiles_GetFiles() override;
    bool RecentFiles_GetSortByName() override;
    void RecentFiles_OpenFile(const std::filesystem::path& file) override;
    void RecentFiles_FileOpened(const std::filesystem::path& file) override;
    void RecentFiles_ClearFiles() override;
    void RecentFiles_ClearMissingFiles() override;
    RecentFilesStamp RecentFiles_GetLastUpdate() override;
    // Rebuilds the list from the preference, skipping paths whose folder no longer exists.
    void LoadRecentFilesList();
    // Writes the list into the preference: the paths joined with CR LF, in Base64 lines of 76.
    void StoreRecentFilesList();

    // Auto-save.
    void StartupAutoSave();
    void ShutdownAutoSave();
    void SaveAllDocuments(bool silent) override;
    bool GetAutoSave() override { return AutoSave; }
    void SetAutoSave(bool on) { AutoSave = on; }

private:
    void OpenFilterManager(LibraryDocument::Building building);
    void stampRecentFiles();
    void CloseFilterManager();
    void StoreFirstLibrary();
    // While hot tasks are watched or the status-bar menu is shown, closing the last window does
    // not end the program; once neither holds, the program ends when no window is open.
    void UpdateKeepRunning();

    std::unique_ptr<cPreferences> Preferences;
    std::unique_ptr<cFilterManager> FilterManager;
    int32_t DocWindowCount = 0;
    std::vector<iFiltersUpdate*> FiltersUpdateQueue;
    std::unique_ptr<iHotTaskScanner> HotTaskScanner;
    std::string HotTasksUnavailable;
    std::optional<QEventLoopLocker> keepRunning_;
    std::unique_ptr<cAutoSaveTimer> AutoSaveTimer;
    bool IsForeground = false;
    bool AutoSave = false;
    std::string OpenFileEncoding;
    std::string SaveFileEncoding;
    std::unique_ptr<iGlobalMenu> GlobalMenu;
    std::string GlobalMenuUnavailable;
    AppServices services_;
    std::vector<std::filesystem::path> RecentFiles;
    std::optional<RecentFilesStamp> RecentFiles_LastUpdate;
    bool aeLaunching = false;
    bool quitting_ = false;
    std::unique_ptr<AppLibraryServices> libraryServices_;
    std::unique_ptr<OpenLibraryServices> openLibraryServices_;
};

// The application object of the run, filled by InstalledVorlane alone.
inline ServiceSlot<Vorlane> ApplicationSlot;

// The application object; raises a RuntimeException when there is none.
Vorlane& App();
// The application object; nullptr before it exists, for callers that can run that early.
Vorlane* AppIfAny();
