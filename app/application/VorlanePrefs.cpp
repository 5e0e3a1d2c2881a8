// The application's answers to the preferences store: the table of every key with its default,
// and the publication of the values that live outside the dictionary.
#include "app/application/Vorlane.h"

#include "app/application/StartupItems.h"
#include "app/application/VorlanePreferences.h"
#include "app/prefs/cPreferences.h"
#include "app/values/cPrintLayout.h"
#include "common/CommonPrefDialogs.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "filters/model/cHotTrigger.h"

#include <QCoreApplication>

#include <charconv>

namespace {

// The value as a whole number: an integer, or a text that spells one in decimal.
std::optional<int32_t> wholeNumber(const Variant& value) {
    // A stored integer is taken as it is, so zero and negative numbers pass through; any range
    // limit is the caller's business.
    if (const auto* number = value.GetIf<int32_t>())
        return *number;
    if (!value.IsString())
        return std::nullopt;
    std::string_view text = value.StringBytes();
    // Only spaces are trimmed, so " 42 " gives 42, while a tab or line break stays and fails the
    // parse. Empty or all-blank text leaves here, which also keeps npos out of substr below.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so success alone is not enough: "1e2"
    // yields 1 and stops at the "e", and the end check rejects it. A number beyond int32_t sets
    // the error. "-3" is accepted as -3.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Just a stored true counts; a missing value or another type, such as the text "yes", reads as
// false.
bool flag(const Variant& value) {
    const auto* stored = value.GetIf<bool>();
    return stored && *stored;
}

std::string text(const Variant& value) {
    return value.IsString() ? value.StringBytes() : std::string();
}

} // namespace

// The store is created on the first call and kept, so a later call loads again into the same
// object. The slot receives a plain pointer to it, while Preferences stays the owner.
void Vorlane::LoadPreferences() {
    if (!Preferences) {
        Preferences = std::make_unique<cPreferences>(*this, *this);
        CommonPrefDialogs::PreferencesSlot.Install(Preferences.get());
    }
    Preferences->LoadPreferences();
}

void Vorlane::SavePreferences() {
    if (Preferences)
        Preferences->SavePreferences();
}

std::optional<std::filesystem::path> Vorlane::LocatePreferencesFolder() {
    // There is no path to answer with before LoadPreferences has created the store, so this
    // throws, where SavePreferences quietly does nothing.
    if (!Preferences)
        Universals::ThrowError("The preferences are not loaded yet.");
    return Preferences->LocatePreferencesFolder();
}

void Vorlane::GetPrefsStreamType(std::string& type, std::string& version, std::string& application,
                                 std::string& applicationversion) {
    // Moved in whole: GCC 12 warns falsely (-Wrestrict) when four references get literals.
    type = std::string("Vorlane Preferences");
    version = std::string("1");
    application = std::string("Vorlane");
    applicationversion = std::string("3");
}

// The order of these calls is the order of the keys in a freshly loaded dictionary, and the table
// in the test repeats it entry by entry. A key added, moved or given another default here needs
// the same change there.
void Vorlane::AddDefaultPreferences() {
    if (!Preferences)
        return;
    const auto add = [&](const char* key, Variant value) {
        Preferences->AddPreference(key, std::move(value), true);
    };
    add("AskOnOpenUrl", true);
    add("AutoSaveBkgnd", true);
    add("AutoSaveClose", false);
    add("AutoSaveInterval", int32_t(5));
    add("AutoSaveSuspend", true);
    add("AutoSave", false);
    add("DefaultClipboardEncoding", "SystemDefault");
    add("DefaultInternetEncoding", "UTF8");
    add("DefaultOpenFileEncoding", "SystemDefault");
    add("DefaultSaveFileEncoding", "SystemDefault");
    add("FavoritesToTop", false);
    add("FilterDialogCategory", "Favorites");
    add("FilterPaletteCategory", "Favorites");
    add("ShowGlobalMenu", true);
    add("GlobalMenuFavorites", true);
    add("GlobalMenuAll", true);
    add("ShowGlobalFilterPalette", false);
    add("GlobalFilterPaletteCategory", "Favorites");
    add("GlobalFilterPaletteSnapshot", Nil{});
    add("InvertHistory", false);
    add("UndoLimit", int32_t(100));
    add("HotActivation", false);
    // Each trigger key gets an object of its own, so changing one trigger cannot alter the default
    // of another.
    add("HotActivationTrigger", std::make_shared<cHotTrigger>());
    add("HotEdit", false);
    add("HotEditTrigger", std::make_shared<cHotTrigger>());
    add("HotFilter", false);
    add("HotFilterTrigger", std::make_shared<cHotTrigger>());
    add("HotGlobalPalette", false);
    add("HotGlobalPaletteTrigger", std::make_shared<cHotTrigger>());
    add("SecureDelete", false);
    add("ShiftText", "\t");
    add("SoundEffects", true);
    add("AlwaysOpenAny", false);
    add("DefaultPrintLayout", std::make_shared<cPrintLayout>());
    add("DefaultPageSetup", "");
    add("MinimizeWindows", false);
    add("SANewClip", false);
    add("SANewEditor", true);
    add("SAOpenDialog", false);
    add("AutoStart", false);
    add("TEAutoScroll", true);
    add("TEDefaults", "");
    add("TEIntelligentCP", true);
    add("LastReadMe", int32_t(0));
    add("FirstRun", true);
    add("Version", 3.1);
    add("PreferencesSnapshot", Nil{});
    add("FilterSelectorSnapshot", Nil{});
    add("TextEditorSnapshot", Nil{});
    add("BatchEditorSnapshot", Nil{});
    add("SnapshotBasicScriptEditor", Nil{});
    add("RecentFilesMax", int32_t(10));
    add("RecentFilesSortByName", false);
    // A Nil default keeps the key in the dictionary without a value; LoadRecentFilesList turns it
    // into an empty list.
    add("RecentFiles", Nil{});
    add("StringCodeEditorFont", "System");
    add("ShowLibraryEditDialog", true);
    add("ShowLibraryDupeDialog", true);
}

// Needs a store: get reads through Preferences unchecked, so LoadPreferences must have created it
// first.
void Vorlane::PublishPreferences() {
    const auto get = [&](const char* key) { return Preferences->GetPreference(key); };
    // Without a Qt application object the path is empty, and the startup entry is then neither
    // added nor removed.
    const std::filesystem::path program =
        QCoreApplication::instance() ? QtText::toUtf8(QCoreApplication::applicationFilePath()) : "";
    if (!program.empty()) {
        if (flag(get("AutoStart"))) {
            if (!StartupItems::AddStartupItem(program))
                ReportError("The program could not be set to start at login.", 0,
                            "The autostart entry is another program's or cannot be written.");
        } else {
            StartupItems::RemoveStartupItem(program);
        }
    }
    HotTaskRefresh();
    AutoSave = flag(get("AutoSave"));
    OpenFileEncoding = text(get("DefaultOpenFileEncoding"));
    SaveFileEncoding = text(get("DefaultSaveFileEncoding"));
    RefreshGlobalMenu();
    // A value that is no whole number leaves the earlier limit standing: after 7 was published,
    // "abc" or 2.5 keeps 7. Negative numbers are published unchanged.
    if (const auto limit = wholeNumber(get("UndoLimit")))
        VorlanePreferences::UndoLimit = *limit;
    // This replaces the list in memory with the stored one, so entries opened since
    // StoreRecentFilesList last ran are dropped.
    LoadRecentFilesList();
}

// The counterpart of the last step of PublishPreferences: the list in memory goes back into its
// preference.
void Vorlane::RecordPreferences() {
    StoreRecentFilesList();
}
