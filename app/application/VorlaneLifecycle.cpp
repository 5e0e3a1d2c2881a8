// The application's life cycle: the Open event brings every service up in its fixed order and
// opens the first windows; the Close event takes them down and stores the preferences. Windows
// are the window layer's; without one, start-up and shutdown run the same steps and open none.
#include "app/application/AppLibraryServices.h"
#include "app/application/Globals.h"
#include "app/application/OpenLibraryServices.h"
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iGlobalMenu.h"
#include "app/application/iHotTaskKit.h"
#include "app/application/iShellServices.h"
#include "app/application/iWindowServices.h"
#include "app/prefs/cPreferences.h"
#include "app/values/cFontStyle.h"
#include "app/values/cPrintLayout.h"
#include "common/ClipboardFunctions.h"
#include "common/KeyNames.h"
#include "common/Universals.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/model/FactoryRegistry.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/model/ModelFactories.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/script/ScriptFilterTypes.h"
#include "filters/text/TextFilterTypes.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"

#include <QCoreApplication>

namespace {

constexpr double kVersion = 3.1;

using PreferencesExt::preferenceFlag;

} // namespace

void Vorlane::RegisterFactories() {
    RegisterTextFilterTypes();
    RegisterPatternFilterTypes();
    RegisterCompositeFilterTypes();
    RegisterScriptFilterTypes();
    RegisterModelFactories(FactoryRegistry::Application());
    RegisterFactory(std::make_shared<cFontStyle>());
    RegisterFactory(std::make_shared<cPrintLayout>());
    for (const auto& factory : services_.WindowFactories)
        RegisterFactory(factory);
}

cFilterManager& Vorlane::GetFilterManager() {
    if (!FilterManager)
        throw RuntimeException(0, "The filter library is not open.");
    return *FilterManager;
}

void Vorlane::OpenFilterManager(LibraryDocument::Building building) {
    libraryServices_ =
        std::make_unique<AppLibraryServices>(*Preferences, FiltersUpdateQueue, services_);
    FilterManager = std::make_unique<cFilterManager>(Preferences.get(), libraryServices_.get());
    openLibraryServices_ = std::make_unique<OpenLibraryServices>(*FilterManager, services_);
    FilterManager->Open(building);
    FilterManager->RegisterFiltersUpdate(this);
}

void Vorlane::CloseFilterManager() {
    if (!FilterManager)
        return;
    FilterManager->UnregisterFiltersUpdate(this);
    openLibraryServices_.reset();
    FilterManager.reset();
    libraryServices_.reset();
}

void Vorlane::OpenFilterServices(LibraryDocument::Building building) {
    RegisterFactories();
    LoadPreferences();
    OpenFilterManager(building);
}

void Vorlane::Quit(int status) {
    quitting_ = true;
    if (QCoreApplication::instance())
        QCoreApplication::exit(status);
}

void Vorlane::QuitRequest() {
    // Runs no window owns end before anything is asked, so a script that never ends cannot
    // hold the quit.
    FilterStopSwitch::StopAll();
    if (services_.Windows) {
        services_.Windows->QuitProgram();
        return;
    }
    Event_Close();
    Quit(0);
}

void Vorlane::Event_Open() {
    aeLaunching = true;
    Universals::InitializeKeyNames();
    Globals::CreateOpenFileLock();
    if (AlreadyRunning()) {
        Quit(0);
        return;
    }
    OpenFilterServices();
    Universals::Yield();
    StartupHotTasks();
    StartupAutoSave();
    if (services_.Windows)
        services_.Windows->CreateGlobalFilterPalette();
    const bool firstRun = preferenceFlag("FirstRun", true);
    if (firstRun) {
        // A Quit in the introduction ends start-up here: nothing is written, and the
        // introduction shows again at the next start.
        if (!FirstRun()) {
            Quit(0);
            return;
        }
        StoreFirstLibrary();
    }
    StartupActions();
    ClipboardFunctions::ImportClipboard();
    // Without the shell's windows nobody saw the introduction: it shows at the next start.
    if (firstRun && services_.ShellWindows)
        PreferencesExt::SetPreference("FirstRun", false);
    NewVersionCheck();
}

void Vorlane::StoreFirstLibrary() {
    // Only an introduction the user went through makes the first run; a library file that could
    // not be read is the user's, kept for them to recover until they change the library.
    if (services_.ShellWindows && !FilterManager->LoadedFromFallback())
        FilterManager->StoreFilterLibrary();
}

bool Vorlane::FirstRun() {
    EnableGlobalMenu(false);
    if (services_.ShellWindows && !services_.ShellWindows->RunIntroduction())
        return false;
    EnableGlobalMenu(true);
    return true;
}

void Vorlane::StartupActions() {
    if (!services_.Windows)
        return;
    const bool newEditor = preferenceFlag("SANewEditor", true);
    const bool palette = preferenceFlag("ShowGlobalFilterPalette", false);
    if (newEditor)
        services_.Windows->UserNewTextEditor();
    if (preferenceFlag("SAOpenDialog", false))
        services_.Windows->UserOpenFile(false);
    if (preferenceFlag("SANewClip", false))
        services_.Windows->UserOpenClipboard();
    if (palette)
        services_.Windows->OpenGlobalFilterPalette();
    Universals::Yield();
    if (preferenceFlag("MinimizeWindows", false))
        MinimizeAllDocuments();
}

void Vorlane::NewVersionCheck() {
    const Variant version = PreferencesExt::GetPreference("Version");
    const double* stored = version.GetIf<double>();
    if (!stored) {
        PreferencesExt::SetPreference("Version", kVersion);
        return;
    }
    if (*stored >= kVersion)
        return;
    ShowVersionNotes();
    // An upgrade stores the library: not over a library file start-up could not read.
    if (FilterManager && !FilterManager->LoadedFromFallback())
        FilterManager->UserUpgradeFilters();
    PreferencesExt::SetPreference("Version", kVersion);
    SavePreferences();
}

void Vorlane::ShowVersionNotes() {
    if (services_.ShellWindows)
        services_.ShellWindows->ShowVersionNotes();
}

void Vorlane::Event_Close() {
    if (FilterManager)
        FilterManager->UnregisterFiltersUpdate(this);
    ShutdownGlobalMenu();
    ShutdownAutoSave();
    ShutdownHotTasks();
    if (FilterManager)
        FilterManager->Close();
    CloseFilterManager();
    if (Preferences) {
        PreferencesExt::SetPreference("Version", kVersion);
        SavePreferences();
    }
}

void Vorlane::Event_Activate() {
    IsForeground = true;
    ClipboardFunctions::ImportClipboard();
}

void Vorlane::Event_Deactivate() {
    IsForeground = false;
    // Only a copy the program changed: another application's newer clipboard stays.
    ClipboardFunctions::ExportClipboardIfChanged();
    // An automatic save: a window without a file is left to the user, no dialog takes the
    // focus from the program the user turned to.
    if (preferenceFlag("AutoSaveSuspend", false) && GetAutoSave())
        SaveAllDocuments(true);
}

void Vorlane::Event_NewDocument() {
    if (aeLaunching) {
        aeLaunching = false;
        return;
    }
    if (services_.Windows)
        services_.Windows->ShowReadyEditor();
}

void Vorlane::Event_OpenDocument(const std::filesystem::path& file) {
    if (services_.Windows)
        services_.Windows->OpenFileInEditor(file);
}

bool Vorlane::Event_UnhandledException(const RuntimeException& error) {
    return error.ErrorNumber == 0;
}
