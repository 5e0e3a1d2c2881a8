/*
 * Implements the application object's access functions, its messages, factory registry, library
 * listeners, file encodings, folders, window commands and auto-save. Window work is passed to the
 * interfaces in services_, whose pointers are null in a run without windows; the commands then do
 * nothing. Library listeners wait in a queue until the filter manager exists and go straight to it
 * afterwards. Folder lookups answer with an empty optional instead of throwing when a folder
 * cannot be had.
 */
#include "app/application/Vorlane.h"

#include "platform/desktop/layer/DesktopLayer.h"

#include "app/application/AppLibraryServices.h"
#include "app/application/OpenLibraryServices.h"
#include "app/application/cAutoSaveTimer.h"
#include "app/application/iGlobalMenu.h"
#include "app/application/iHotTaskKit.h"
#include "app/application/iMenuCommandServices.h"
#include "app/application/iShellServices.h"
#include "app/application/iWindowServices.h"
#include "app/prefs/cPreferences.h"
#include "common/AppFolders.h"
#include "common/CommonPrefDialogs.h"
#include "common/Universals.h"
#include "core/text/encodings/EncodingServer.h"
#include "filters/model/FactoryRegistry.h"
#include "library/cFilterManager.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::filesystem::perms kOwnerOnly = std::filesystem::perms::owner_all;

TextEncoding encodingNamed(const std::string& name) {
    // The name is looked up at each call, so a changed name takes effect at the next one.
    // "SystemDefault" has to be in the server's table, because its result is dereferenced without
    // a test.
    if (auto encoding = EncodingServer::GetEncodingByName(name))
        return *encoding;
    return *EncodingServer::GetEncodingByName("SystemDefault");
}

} // namespace

Vorlane& App() {
    Vorlane* application = ApplicationSlot.Get();
    // ThrowError has to leave by an exception, since the pointer is dereferenced right after.
    if (!application)
        Universals::ThrowError("The application object does not exist.");
    return *application;
}

Vorlane* AppIfAny() {
    return ApplicationSlot.Get();
}

Vorlane::Vorlane() = default;

Vorlane::~Vorlane() {
    // The body runs before the members are destroyed, so the manager closes while the preferences
    // store and the services still exist.
    CloseFilterManager();
    // An object that never made a store leaves the slot alone.
    if (Preferences)
        CommonPrefDialogs::PreferencesSlot.Reset();
}

void Vorlane::ReportError(const std::string& context, int32_t, const std::string& message) {
    ShowMessage(ErrorReportText(context, message));
}

void Vorlane::ShowMessage(const std::string& text) {
    TellUser(services_, text);
}

void Vorlane::ShowNotice(const std::string& notice) {
    if (!notice.empty())
        ShowMessage(notice);
}

void Vorlane::RegisterFactory(std::shared_ptr<iInstanceFactory> factory) {
    FactoryRegistry::Application().RegisterFactory(std::move(factory));
}

void Vorlane::UnregisterFactory(const std::shared_ptr<iInstanceFactory>& factory) {
    FactoryRegistry::Application().UnregisterFactory(factory);
}

Variant Vorlane::CreateInstance(const std::string& typeName) {
    return FactoryRegistry::Application().CreateInstance(typeName);
}

void Vorlane::RegisterFiltersUpdate(iFiltersUpdate* listener) {
    if (FilterManager) {
        FilterManager->RegisterFiltersUpdate(listener);
        return;
    }
    // A listener waits in the queue at most once, however often it registers before the manager
    // opens.
    if (std::find(FiltersUpdateQueue.begin(), FiltersUpdateQueue.end(), listener) ==
        FiltersUpdateQueue.end())
        FiltersUpdateQueue.push_back(listener);
}

void Vorlane::UnregisterFiltersUpdate(iFiltersUpdate* listener) {
    // This has to make the same choice as RegisterFiltersUpdate: once the manager is open it holds
    // the listeners, and the queue has been emptied.
    if (FilterManager) {
        FilterManager->UnregisterFiltersUpdate(listener);
        return;
    }
    std::erase(FiltersUpdateQueue, listener);
}

void Vorlane::BusyCursor(bool busy) {
    if (services_.Windows)
        services_.Windows->SetBusyCursor(busy);
}

void Vorlane::YieldTime() {
    Universals::Yield();
}

TextEncoding Vorlane::GetOpenFileEncoding() const {
    return encodingNamed(OpenFileEncoding);
}

TextEncoding Vorlane::GetSaveFileEncoding() const {
    return encodingNamed(SaveFileEncoding);
}

bool Vorlane::IsFront() {
    // The desktop can only turn a yes into a no. If the toolkit says front but another program's
    // window is active, the answer is false; if the desktop cannot tell, the toolkit's word
    // stands.
    if (!IsForeground)
        return false;
    iDesktop& desktop = DesktopLayer::Get();
    return !desktop.Available() || desktop.ActiveWindowIsOwn();
}

std::optional<std::filesystem::path> Vorlane::LocateUndoFolder() {
    std::error_code error;
    if (const std::filesystem::path own = AppFolders::CacheFolderOverride(); !own.empty()) {
        // create_directories answers true only when it made something, so a folder that was
        // already there keeps its permissions.
        if (std::filesystem::create_directories(own, error))
            std::filesystem::permissions(own, kOwnerOnly, error);
        // The result is judged by is_directory, because creation also answers false for a folder
        // that already exists.
        return std::filesystem::is_directory(own, error) ? std::optional(own) : std::nullopt;
    }
    const std::filesystem::path cache = AppFolders::UserCacheFolder();
    if (cache.empty())
        return std::nullopt;
    // The cache holds plain copies of documents: every level made here is the owner's alone.
    std::filesystem::path folder = cache;
    std::filesystem::create_directories(folder, error);
    // The levels are made one at a time so that each new one is narrowed to its owner before the
    // next is made inside it. If the first level exists and the other two do not, only those two
    // have their permissions set.
    for (const char* level : {"Kelmorn Works", "Vorlane", "Undo Cache"}) {
        folder /= level;
        if (std::filesystem::create_directory(folder, error))
            std::filesystem::permissions(folder, kOwnerOnly, error);
        if (!std::filesystem::is_directory(folder, error))
            return std::nullopt;
    }
    return folder;
}

std::optional<std::filesystem::path> Vorlane::LocateHelpFolder() {
    const std::filesystem::path folder = AppFolders::LibrariesFolder() / "Help Files";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

void Vorlane::MinimizeAllDocuments() {
    if (services_.Windows)
        services_.Windows->MinimizeAllDocuments();
}

void Vorlane::ShowAllDocuments() {
    if (services_.MenuWindows)
        services_.MenuWindows->ShowAllDocuments();
}

void Vorlane::OpenPreferencesDialog() {
    if (services_.ShellWindows)
        services_.ShellWindows->OpenPreferencesDialog();
}

void Vorlane::UserSetFileEncodings() {
    if (!services_.MenuWindows)
        return;
    // The dialog edits copies, so both names change together, or neither does when it answers
    // false.
    std::string open = OpenFileEncoding;
    std::string save = SaveFileEncoding;
    if (services_.MenuWindows->EditFileEncodings(open, save)) {
        OpenFileEncoding = open;
        SaveFileEncoding = save;
    }
}

void Vorlane::StartupAutoSave() {
    AutoSaveTimer = std::make_unique<cAutoSaveTimer>(*this);
    AutoSaveTimer->Start();
}

void Vorlane::ShutdownAutoSave() {
    // Having no timer is fine here, so this may be called without a start or twice.
    if (AutoSaveTimer)
        AutoSaveTimer->Stop();
    AutoSaveTimer.reset();
}

void Vorlane::SaveAllDocuments(bool silent) {
    if (!services_.Windows)
        return;
    // Windows may close while others run between the saves, so the list is asked again after
    // each one and only windows still open are saved.
    std::set<iEditorWindow*> asked;
    for (;;) {
        // This vector is a local copy, so next stays valid even if UserSave changes the list of
        // windows.
        const std::vector<iEditorWindow*> editors = services_.Windows->GetAllEditors();
        const auto next = std::find_if(editors.begin(), editors.end(),
                                       [&](iEditorWindow* editor) { return !asked.count(editor); });
        if (next == editors.end())
            return;
        // The window is marked before its save, so one that stays unsaved is not asked again and
        // the loop ends. With windows A and B, if B closes during the yield after A, the next list
        // holds only A, which is marked, and the method returns.
        asked.insert(*next);
        (*next)->UserSave(!silent);
        Universals::Yield();
    }
}
