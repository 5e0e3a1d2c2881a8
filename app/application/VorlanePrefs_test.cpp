/*
 * Runs the application against a temporary preferences file and checks what is stored, read back
 * and published. The defaults are compared, entry by entry, with a separate table kept here, both
 * in the live dictionary and in the saved XML. Tests that need a restart let one application go
 * out of scope and load a second one from the same folders. PreferencesExt takes no application
 * argument, so it works on whichever one is installed, and the published undo limit is a global
 * that outlives each application.
 */
#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"

#include "app/application/PreferencesExt.h"
#include "app/application/VorlanePreferences.h"
#include "app/prefs/PrefsTestSupport.h"
#include "app/prefs/cPreferences.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/ckwDictionary.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Every key of the defaults table in its order, with its default; an object default is given by
// its XML type name.
struct Default {
    const char* key;
    Variant value;
    // Null means that value is compared directly. Otherwise value is an unused Nil, and only the
    // type name of the stored object is checked.
    const char* objectType = nullptr;
};

// A second copy of the table in AddDefaultPreferences, built once on first use. The comparison
// goes by index, so a new key must stand at the same position in both.
const std::vector<Default>& defaultsTable() {
    static const std::vector<Default> table = {
        {"AskOnOpenUrl", true},
        {"AutoSaveBkgnd", true},
        {"AutoSaveClose", false},
        {"AutoSaveInterval", int32_t(5)},
        {"AutoSaveSuspend", true},
        {"AutoSave", false},
        {"DefaultClipboardEncoding", "SystemDefault"},
        {"DefaultInternetEncoding", "UTF8"},
        {"DefaultOpenFileEncoding", "SystemDefault"},
        {"DefaultSaveFileEncoding", "SystemDefault"},
        {"FavoritesToTop", false},
        {"FilterDialogCategory", "Favorites"},
        {"FilterPaletteCategory", "Favorites"},
        {"ShowGlobalMenu", true},
        {"GlobalMenuFavorites", true},
        {"GlobalMenuAll", true},
        {"ShowGlobalFilterPalette", false},
        {"GlobalFilterPaletteCategory", "Favorites"},
        {"GlobalFilterPaletteSnapshot", Nil{}},
        {"InvertHistory", false},
        {"UndoLimit", int32_t(100)},
        {"HotActivation", false},
        {"HotActivationTrigger", Nil{}, "hot trigger"},
        {"HotEdit", false},
        {"HotEditTrigger", Nil{}, "hot trigger"},
        {"HotFilter", false},
        {"HotFilterTrigger", Nil{}, "hot trigger"},
        {"HotGlobalPalette", false},
        {"HotGlobalPaletteTrigger", Nil{}, "hot trigger"},
        {"SecureDelete", false},
        {"ShiftText", "\t"},
        {"SoundEffects", true},
        {"AlwaysOpenAny", false},
        {"DefaultPrintLayout", Nil{}, "vorlane print layout"},
        {"DefaultPageSetup", ""},
        {"MinimizeWindows", false},
        {"SANewClip", false},
        {"SANewEditor", true},
        {"SAOpenDialog", false},
        {"AutoStart", false},
        {"TEAutoScroll", true},
        {"TEDefaults", ""},
        {"TEIntelligentCP", true},
        {"LastReadMe", int32_t(0)},
        {"FirstRun", true},
        {"Version", 3.1},
        {"PreferencesSnapshot", Nil{}},
        {"FilterSelectorSnapshot", Nil{}},
        {"TextEditorSnapshot", Nil{}},
        {"BatchEditorSnapshot", Nil{}},
        {"SnapshotBasicScriptEditor", Nil{}},
        {"RecentFilesMax", int32_t(10)},
        {"RecentFilesSortByName", false},
        {"RecentFiles", Nil{}},
        {"StringCodeEditorFont", "System"},
        {"ShowLibraryEditDialog", true},
        {"ShowLibraryDupeDialog", true},
    };
    return table;
}

void expectDefaults(const ckwDictionary& dictionary) {
    // The sizes must agree before the loop, since the index runs over the dictionary but also
    // reads the table. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(dictionary.Count(), defaultsTable().size());
    for (size_t i = 0; i < dictionary.Count(); ++i) {
        const Default& expected = defaultsTable()[i];
        // Key checks the position, Lookup the value, so a swapped pair of keys fails even when
        // both defaults are right.
        EXPECT_EQ(dictionary.Key(i), Variant(expected.key));
        const Variant value = dictionary.Lookup(expected.key);
        if (expected.objectType) {
            // Default objects are created anew for each application, so they are compared by kind;
            // their contents are not looked at.
            const auto object = value.ObjectAs<iXmlStreamObject>();
            ASSERT_TRUE(object) << expected.key;
            EXPECT_EQ(object->GetXmlType(), expected.objectType) << expected.key;
        } else {
            EXPECT_EQ(value, expected.value) << expected.key;
        }
    }
}

// An application with its factories whose preferences are loaded.
struct LoadedApp {
    LoadedApp() {
        RegisterValueFactoriesOnce();
        app.UseServices({.Reporter = &TestReporter()});
        // The factories and the reporter are set up before this call, so they are in place while
        // the file is read.
        app.LoadPreferences();
    }
    InstalledVorlane app;
};

} // namespace

TEST(VorlanePreferences, FreshStartSavesEveryDefaultAndReadsThemBack) {
    TemporaryUserFolders folders;
    ScriptedDialogs dialogs;
    {
        // The block ends the first application before the second one below loads the file it
        // saved.
        LoadedApp loaded;
        expectDefaults(*loaded.app.GetPreferences()->GetMappingDictionary());
        loaded.app.SavePreferences();
    }
    const std::string text = ReadFile(folders.PreferencesFile());
    // Neither name is in the defaults table, so a fresh file must not mention them anywhere.
    EXPECT_EQ(text.find("RecentlyUsedFilters"), std::string::npos);
    EXPECT_EQ(text.find("FilterLibrarySnapshot"), std::string::npos);

    // What is read back is the table itself, not defaults added again.
    XmlStreamer reader(text);
    const auto stored = reader.GetData(reader.GetRoot(), "preferences").ObjectAs<ckwDictionary>();
    ASSERT_TRUE(stored);
    expectDefaults(*stored);

    LoadedApp again;
    again.app.SavePreferences();
    // Loading and saving without a change must reproduce the file byte for byte; a default written
    // in another form or order would show here.
    EXPECT_EQ(ReadFile(folders.PreferencesFile()), text);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(VorlanePreferences, StoredObjectsKeepTheirValuesAndNilGetsTheDefault) {
    TemporaryUserFolders folders;
    {
        LoadedApp loaded;
        auto trigger = std::make_shared<cHotTrigger>();
        // The keys are given in descending order on purpose: they are expected back as 0, 55, so
        // callers cannot rely on the order they passed in.
        trigger->SetHotKeys(std::vector<int32_t>{55, 0});
        trigger->SetTopLeft(true);
        PreferencesExt::SetPreference("HotEditTrigger", trigger);
        // Nil stored under a key that has an object default: the next load is expected to put a
        // fresh trigger without any setting there.
        PreferencesExt::SetPreference("HotFilterTrigger", Nil{});
        // A key that the defaults table does not know must survive saving and loading too.
        PreferencesExt::SetPreference("Custom", "kept");
        loaded.app.SavePreferences();
    }
    LoadedApp loaded;
    const auto edit = PreferencesExt::GetPreference("HotEditTrigger").ObjectAs<cHotTrigger>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetHotKeys(), (std::vector<int32_t>{0, 55}));
    EXPECT_TRUE(edit->GetTopLeft());
    const auto filter = PreferencesExt::GetPreference("HotFilterTrigger").ObjectAs<cHotTrigger>();
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->HasTrigger());
    EXPECT_EQ(PreferencesExt::GetPreference("Custom"), Variant("kept"));
}

TEST(VorlanePreferences, PublicationTakesUndoLimitEncodingsAndAutoSave) {
    TemporaryUserFolders folders;
    // The cases build on each other, as a rejected value keeps the limit published before it.
    // "abc", "1e2" and 2.5 therefore all expect the 7 of the third case, and a reordering would
    // change their expected numbers.
    struct Case {
        Variant undoLimit;
        int32_t published;
    } cases[] = {{"250", 250}, {" 42 ", 42}, {int32_t(7), 7}, {"abc", 7},
                 {"1e2", 7},   {2.5, 7},     {"-3", -3}};
    LoadedApp loaded;
    // 100 is both the initial value of the global and the stored default.
    EXPECT_EQ(VorlanePreferences::UndoLimit, 100);
    for (const auto& c : cases) {
        PreferencesExt::SetPreference("UndoLimit", c.undoLimit);
        loaded.app.PublishPreferences();
        EXPECT_EQ(VorlanePreferences::UndoLimit, c.published);
    }

    EXPECT_FALSE(loaded.app.GetAutoSave());
    PreferencesExt::SetPreference("AutoSave", true);
    PreferencesExt::SetPreference("DefaultOpenFileEncoding", "UTF8");
    // An encoding name that is not known is expected to end as SystemDefault, not as an error.
    PreferencesExt::SetPreference("DefaultSaveFileEncoding", "no such encoding");
    loaded.app.PublishPreferences();
    EXPECT_TRUE(loaded.app.GetAutoSave());
    EXPECT_TRUE(loaded.app.GetOpenFileEncoding().IsUtf8());
    EXPECT_EQ(loaded.app.GetSaveFileEncoding().Name, "SystemDefault");
}

TEST(VorlanePreferences, BrokenFileIsReportedOnceAsAMessageBox) {
    TemporaryUserFolders folders;
    // The XML breaks off inside a tag, so the load fails as a whole and every key falls back to
    // its default.
    WriteFile(folders.PreferencesFile(), "<root><preferences");
    ScriptedDialogs dialogs;
    LoadedApp loaded;
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Only the beginning of the message is fixed; the details after the parenthesis are left open.
    EXPECT_TRUE(dialogs.shown[0].message.starts_with(
        "The preferences could not be loaded due to an error. Default preferences will be "
        "loaded instead.\nThe text is not well-formed XML ("))
        << dialogs.shown[0].message;
    expectDefaults(*loaded.app.GetPreferences()->GetMappingDictionary());
    loaded.app.SavePreferences();
    // Saving after a failed load must leave the file as it was, so the defaults in memory do not
    // overwrite what the user had.
    EXPECT_EQ(ReadFile(folders.PreferencesFile()), "<root><preferences");
}

TEST(VorlanePreferences, PreferencesNeedTheApplicationAndItsStore) {
    // This line has to come before the application below is created, as it checks the access with
    // none installed.
    EXPECT_THROW(PreferencesExt::GetPreference("AutoSave"), RuntimeException);
    InstalledVorlane app;
    app.UseServices({.Reporter = &TestReporter()});
    // Now an application exists, but LoadPreferences was not called, so there is no store to
    // reach.
    EXPECT_THROW(PreferencesExt::SetPreference("AutoSave", true), RuntimeException);
    EXPECT_THROW(app.LocatePreferencesFolder(), RuntimeException);
    // Saving without a store is the one call here that must pass quietly.
    app.SavePreferences();
}
