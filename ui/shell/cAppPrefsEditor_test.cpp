/*
 * Drives the real preferences window inside its modal loop and checks what reaches the live
 * preferences, the file and the published settings. The fixture loads an application from
 * temporary folders; run() hands each new window to an action that edits controls and must end the
 * window. stored() then replaces the application with one that reads the file again, so checks on
 * the running values have to come before it. Scripted dialogs collect the messages, and the log
 * counts publications.
 */
#include "ui/shell/cAppPrefsEditor.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/application/VorlanePreferences.h"
#include "app/prefs/PrefsTestSupport.h"
#include "app/prefs/cPreferences.h"
#include "common/ClipboardTestSupport.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/ckwDictionary.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/desktop/WindowExt.h"
#include "ui/fields/cKeyEditField.h"
#include "ui/fields/cVLEditField.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Act = std::function<void(cAppPrefsEditor*)>;

// The application with its preferences loaded from a temporary folder; publications show as
// "NewGlobalMenu" in the log.
struct PrefsFixture : ::testing::Test {
    // The services go in before the preferences are loaded. Loading may publish by itself, so the
    // log is cleared afterwards and holds only what a test causes.
    PrefsFixture() {
        RegisterValueFactoriesOnce();
        app = std::make_unique<InstalledVorlane>();
        app->UseServices({.Reporter = &TestReporter()});
        app->UseServices({.Reporter = &TestReporter(), .GlobalMenuMaker = [this] {
                              log.push_back("NewGlobalMenu");
                              return std::make_unique<RecordingGlobalMenu>(log, false);
                          }});
        app->LoadPreferences();
        log.clear();
    }

    // Runs a new window, hands it to the action once it shows, and waits until it closes.
    void run(const Act& act, const cAppPrefsEditor::DesktopLimits& limits = {}) {
        // Set up before ShowModal, which blocks until the window ends. The action therefore has to
        // close the window itself, by a button, a key or close().
        ModalAnswer answer([&](QWidget* widget) { act(static_cast<cAppPrefsEditor*>(widget)); });
        cAppPrefsEditor editor(limits);
        editor.ShowModal();
        EXPECT_TRUE(answer.answered());
    }
    // The reference belongs to the present application, so it must not be kept across a call of
    // stored().
    ckwDictionary& live() { return *app->GetPreferences()->GetMappingDictionary(); }
    // A new store over the file written.
    Variant stored(const std::string& key) {
        // The old application is gone before the next is made, so the two never exist side by
        // side. The fixture keeps the new one, which means that later GetPreference calls read the
        // reloaded file too. It gets no menu maker, so the log no longer grows.
        app.reset();
        app = std::make_unique<InstalledVorlane>();
        app->UseServices({.Reporter = &TestReporter()});
        app->LoadPreferences();
        return PreferencesExt::GetPreference(key);
    }

    // The order of these members matters. The folders exist before the constructor body loads from
    // them, and app, declared last, is destroyed first, while the log that its menu maker writes
    // to is still there.
    TemporaryUserFolders folders;
    ScriptedDialogs dialogs;
    std::vector<std::string> log;
    std::unique_ptr<Vorlane> app;
};

template <class Control> Control* control(QWidget* window, const char* name) {
    auto* found = window->findChild<Control*>(name);
    // An ASSERT needs a function returning void, so a missing control is reported by name and the
    // null pointer is returned.
    EXPECT_TRUE(found) << name;
    return found;
}

QCheckBox* box(QWidget* window, const char* name) {
    return control<QCheckBox>(window, name);
}

std::shared_ptr<cHotTrigger> trigger(const std::vector<int32_t>& keys, bool requireBoth,
                                     bool topRight) {
    auto made = std::make_shared<cHotTrigger>();
    made->SetHotKeys(keys);
    made->SetRequireBoth(requireBoth);
    made->SetTopRight(topRight);
    return made;
}

// Every key the window edits, each away from its default.
const std::vector<std::pair<const char*, Variant>> kChanged = {
    {"AutoSave", true},
    {"AutoSaveInterval", "7"},
    {"AutoSaveSuspend", false},
    {"AutoSaveBkgnd", false},
    {"AutoSaveClose", true},
    {"SecureDelete", true},
    {"FavoritesToTop", true},
    {"AlwaysOpenAny", true},
    {"UndoLimit", "42"},
    {"InvertHistory", true},
    {"RecentFilesMax", "12"},
    {"RecentFilesSortByName", true},
    {"ShowGlobalMenu", false},
    {"GlobalMenuFavorites", false},
    {"GlobalMenuAll", false},
    {"HotActivation", true},
    {"HotEdit", true},
    {"HotFilter", true},
    {"HotGlobalPalette", true},
    {"AskOnOpenUrl", false},
    {"SANewEditor", false},
    {"SAOpenDialog", true},
    {"SANewClip", true},
    {"MinimizeWindows", true},
    {"ShowGlobalFilterPalette", true},
    {"TEIntelligentCP", false},
    {"TEAutoScroll", false},
    {"DefaultOpenFileEncoding", "ISOLatin1"},
    {"DefaultSaveFileEncoding", "UTF16"},
    {"DefaultInternetEncoding", "WindowsCyrillic"},
};
// In the order of the window's Triggers array, because the tests use the index both to pick a
// group and as one of the expected keys.
const char* const kTriggerKeys[] = {"HotActivationTrigger", "HotEditTrigger", "HotFilterTrigger",
                                    "HotGlobalPaletteTrigger"};

// Expects the values that the first test stores. It gives group i the keys {56, i} and finds them
// here as {i, 56}, because keys are kept in ascending order. The function returns void so that
// ASSERT_TRUE can stop it before a null trigger is used.
void expectTriggers(const char* when) {
    for (size_t i = 0; i < std::size(kTriggerKeys); ++i) {
        SCOPED_TRACE(std::string(when) + " " + kTriggerKeys[i]);
        const auto stored = PreferencesExt::GetPreference(kTriggerKeys[i]).ObjectAs<cHotTrigger>();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetHotKeys(), (std::vector<int32_t>{int32_t(i), 56}));
        EXPECT_TRUE(stored->GetRequireBoth());
        EXPECT_TRUE(stored->GetTopRight());
        EXPECT_FALSE(stored->GetTopLeft());
    }
}

} // namespace

// Each changed key survives a Save, a new store and a new window; the options nothing acts on
// are shown disabled and keep their values.
TEST_F(PrefsFixture, EveryKeySurvivesSaveANewStoreAndANewWindow) {
    // These go straight into the live store, so the window has to show them and then carry them
    // through its Save.
    for (const auto& [key, value] : kChanged)
        PreferencesExt::SetPreference(key, value);
    for (size_t i = 0; i < std::size(kTriggerKeys); ++i)
        PreferencesExt::SetPreference(kTriggerKeys[i], trigger({56, int32_t(i)}, true, true));
    run([](cAppPrefsEditor* editor) {
        for (const char* disabled : {"SecureDelete", "TEIntelligentCP", "TEAutoScroll"}) {
            QCheckBox* option = box(editor, disabled);
            EXPECT_FALSE(option->isEnabled()) << disabled;
            EXPECT_FALSE(option->toolTip().isEmpty()) << disabled;
            // Whatever a disabled box shows, its key keeps the stored value.
            option->setChecked(!option->isChecked());
        }
        // Saves without any edit to the enabled controls, so a control that shows or stores its
        // value wrongly turns up in the comparison below.
        clickButton(editor, "Save");
    });
    EXPECT_EQ(log, std::vector<std::string>{"NewGlobalMenu"}); // published once
    // Each call of stored() loads the file anew, so this compares what was written and not what is
    // left in memory.
    for (const auto& [key, value] : kChanged)
        EXPECT_EQ(stored(key), value) << key;
    expectTriggers("stored");
    run([](cAppPrefsEditor* editor) {
        // The second window opens over the reloaded preferences, which checks the way from the
        // file into the controls.
        for (const auto& [key, value] : kChanged)
            EXPECT_EQ(WindowExt::GetControlValue(editor, key), value) << key;
        EXPECT_EQ(editor->Triggers[2].HotKey->GetKeys(), (std::vector<int32_t>{2, 56}));
        EXPECT_TRUE(editor->Triggers[2].TopRight->isChecked());
        clickButton(editor, "Cancel");
    });
}

// Cancel, Escape and closing change nothing and publish nothing; Return saves nothing either.
TEST_F(PrefsFixture, LeavingWithoutSaveChangesNothing) {
    // Writes the file once, so there are contents to compare with after each way of leaving.
    app->SavePreferences();
    const std::string file = ReadFile(folders.PreferencesFile());
    const Act endings[] = {
        [](cAppPrefsEditor* e) { clickButton(e, "Cancel"); },
        [](cAppPrefsEditor* e) {
            // Return must leave the window open. Only then does Escape end it, which the second
            // visibility check confirms.
            pressKey(e, Qt::Key_Return);
            EXPECT_TRUE(e->isVisible());
            pressKey(e, Qt::Key_Escape);
            EXPECT_FALSE(e->isVisible());
        },
        [](cAppPrefsEditor* e) { e->close(); },
    };
    for (const Act& end : endings) {
        // A copy by value, since the live dictionary itself would change along with a wrong store.
        const ckwDictionary before = live();
        run([&](cAppPrefsEditor* editor) {
            // One check box, one number and one trigger, so both the mapping by name and the
            // separate trigger code would have something to store.
            box(editor, "AutoSave")->setChecked(true);
            editor->UndoLimit->setText("50");
            editor->Triggers[0].HotKey->SetKeys({12});
            end(editor);
        });
        // The count catches a key that was added; the loop below catches a value that was changed.
        ASSERT_EQ(live().Count(), before.Count());
        for (size_t i = 0; i < before.Count(); ++i)
            EXPECT_EQ(live().Lookup(before.Key(i)), before.Lookup(before.Key(i)));
        EXPECT_TRUE(PreferencesExt::GetPreference("HotActivationTrigger")
                        .ObjectAs<cHotTrigger>()
                        ->GetHotKeys()
                        .empty());
        // Compares the whole file, so even a rewrite with different contents fails.
        EXPECT_EQ(ReadFile(folders.PreferencesFile()), file);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(app->GetAutoSave());
    }
}

TEST_F(PrefsFixture, AnUnknownEncodingShowsAndSavesSystemDefault) {
    PreferencesExt::SetPreference("DefaultOpenFileEncoding", "NoSuchEncoding");
    PreferencesExt::SetPreference("DefaultSaveFileEncoding", "");
    run([](cAppPrefsEditor* editor) {
        // The fallback has two forms: the popup shows "System Default" and the preference stores
        // "SystemDefault".
        EXPECT_EQ(control<QComboBox>(editor, "DefaultOpenFileEncoding")->currentText(),
                  "System Default");
        EXPECT_EQ(control<QComboBox>(editor, "DefaultSaveFileEncoding")->currentText(),
                  "System Default");
        clickButton(editor, "Save");
    });
    // stored() reloads the file, so the GetPreference on the next line reads the new store as
    // well.
    EXPECT_EQ(stored("DefaultOpenFileEncoding"), Variant("SystemDefault"));
    EXPECT_EQ(PreferencesExt::GetPreference("DefaultSaveFileEncoding"), Variant("SystemDefault"));
}

// Keys are stored in ascending order; a value that is no trigger shows empty and is replaced.
TEST_F(PrefsFixture, TriggersAreSortedAndANonTriggerIsReplaced) {
    // A string in place of a trigger makes the cast to cHotTrigger give null, both when the window
    // fills its controls and when it stores them.
    PreferencesExt::SetPreference("HotEditTrigger", "not a trigger");
    run([](cAppPrefsEditor* editor) {
        const auto& edit = editor->Triggers[1];
        EXPECT_TRUE(edit.HotKey->GetKeys().empty());
        EXPECT_FALSE(edit.RequireBoth->isChecked());
        // Given out of order on purpose: {56, 0, 12} has to come back as {0, 12, 56}.
        editor->Triggers[0].HotKey->SetKeys({56, 0, 12});
        edit.RequireBoth->setChecked(true);
        clickButton(editor, "Save");
    });
    // Read from the running application, before stored() below replaces it.
    EXPECT_EQ(
        PreferencesExt::GetPreference("HotActivationTrigger").ObjectAs<cHotTrigger>()->GetHotKeys(),
        (std::vector<int32_t>{0, 12, 56}));
    const auto edit = stored("HotEditTrigger").ObjectAs<cHotTrigger>();
    ASSERT_TRUE(edit);
    // The replacement starts as a new trigger, so it has no keys and only the option set in the
    // window.
    EXPECT_TRUE(edit->GetHotKeys().empty());
    EXPECT_TRUE(edit->GetRequireBoth());
}

TEST_F(PrefsFixture, NumberFieldsTakeUpToThreeDigitsAndRefuseEmpty) {
    run([this](cAppPrefsEditor* editor) {
        const struct {
            const char* typed;
            const char* shown;
        } typing[] = {{"1234", "123"}, {"a1b", "1"}, {"-5", "5"}, {" 7", "7"}};
        for (const auto& t : typing) {
            editor->UndoLimit->clear();
            // Typed key by key, because the validator filters what a user enters. The cases cover
            // a fourth digit, letters, a minus sign and a leading space.
            QTest::keyClicks(editor->UndoLimit, t.typed);
            EXPECT_EQ(editor->UndoLimit->text(), t.shown) << t.typed;
        }
        editor->UndoLimit->clear();
        clickButton(editor, "Save");
        // A refused Save leaves the window open, with one message and the page of the empty field
        // in view.
        EXPECT_TRUE(editor->isVisible());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, "Please enter a number for History Limit.");
        EXPECT_EQ(editor->PrefsPanel->currentIndex(), 1);
        // Filled again first, so that the interval is the only empty field at the next Save.
        editor->UndoLimit->setText("50");
        // The message names the field by the labels the window shows around it.
        editor->AutoSaveInterval->clear();
        clickButton(editor, "Save");
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].message,
                  "Please enter a number for Auto save documents every ... minutes.");
        EXPECT_EQ(editor->PrefsPanel->currentIndex(), 0);
        // Zero is accepted: only an empty field is refused. This Save goes through, and the count
        // after the run confirms that no third message came.
        editor->AutoSaveInterval->setText("0");
        clickButton(editor, "Save");
    });
    EXPECT_EQ(dialogs.shown.size(), 2u);
    // The published setting is a number, while the preference itself is kept as text: 50 here and
    // "50" in the store below.
    EXPECT_EQ(VorlanePreferences::UndoLimit, 50); // at once
    EXPECT_EQ(PreferencesExt::GetPreference("AutoSaveInterval"), Variant("0"));
    EXPECT_EQ(stored("UndoLimit"), Variant("50"));
}

TEST_F(PrefsFixture, AutoStartWritesAndRemovesTheAutostartEntry) {
    const auto entry = folders.Root() / "config" / "autostart" / "vorlane.desktop";
    // Two rounds, so the entry must also come back after it was removed. Each pass uses a new
    // window on the same application.
    for (const bool on : {true, false, true, false}) {
        run([on](cAppPrefsEditor* editor) {
            box(editor, "AutoStart")->setChecked(on);
            clickButton(editor, "Save");
        });
        EXPECT_EQ(std::filesystem::exists(entry), on);
    }
}

// A preferences file that cannot be written: one message, the old file kept, the new values
// still in force.
TEST_F(PrefsFixture, AFailedWriteSaysSoOnceAndKeepsTheOldFile) {
    app->SavePreferences();
    const std::string file = ReadFile(folders.PreferencesFile());
    {
        // The limit holds only inside these braces, so it is lifted before the test writes a file
        // of its own. The contents do not fit into it and the write fails.
        const FileSizeLimit limit(64);
        run([](cAppPrefsEditor* editor) {
            editor->UndoLimit->setText("77");
            clickButton(editor, "Save");
        });
    }
    // One message for the one failed write.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("could not be saved"), std::string::npos);
    EXPECT_EQ(ReadFile(folders.PreferencesFile()), file);
    // The values are published after the attempt to write, whatever its outcome, so the new limit
    // is in force although the file still holds the old one.
    EXPECT_EQ(VorlanePreferences::UndoLimit, 77);

    // A configuration folder under a regular file cannot be made at all.
    WriteFile(folders.Root() / "plain", "x");
    // The path leads through "plain", which is a regular file, so no folder can be created below
    // it. The Save fails at an earlier point than before.
    setenv("VORLANE_CONFIG_DIR", (folders.Root() / "plain" / "config").c_str(), 1);
    run([](cAppPrefsEditor* editor) { clickButton(editor, "Save"); });
    // One more than after the first failure, so this one is also reported once.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(ReadFile(folders.Root() / "plain"), "x");
}

TEST_F(PrefsFixture, EachRowShowsItsPage) {
    // One control from each page, listed by row, so the index is both the row to select and the
    // page expected.
    const char* const shownBy[] = {
        "AutoSaveInterval", "UndoLimit",      "GlobalMenuAll",          "ha_HotKey",
        "he_TopLeft",       "hf_RequireBoth", "hp_BottomRight",         "AskOnOpenUrl",
        "AutoStart",        "TEAutoScroll",   "DefaultInternetEncoding"};
    run([&](cAppPrefsEditor* editor) {
        EXPECT_EQ(editor->PrefsPanel->currentIndex(), 0);
        EXPECT_EQ(editor->PrefsCategory->count(), 11);
        for (int row = 0; row < 11; ++row) {
            editor->PrefsCategory->setCurrentRow(row);
            EXPECT_EQ(editor->PrefsPanel->currentIndex(), row);
            // isVisible() is true only when every parent is shown too, so a control on a page that
            // is not in front counts as hidden. Each row is checked against all eleven controls:
            // its own must show and the other ten must not.
            for (int other = 0; other < 11; ++other)
                EXPECT_EQ(control<QWidget>(editor, shownBy[other])->isVisible(), other == row)
                    << row << " " << shownBy[other];
        }
        // Page 7 is Security, which holds a single check box.
        EXPECT_EQ(editor->PrefsPanel->widget(7)->findChildren<QWidget*>().size(), 1);
        clickButton(editor, "Cancel");
    });
}

// What the desktop lacks is said on its pages; the settings stay editable for another desktop.
TEST_F(PrefsFixture, PagesSayWhatTheDesktopLacks) {
    run([](cAppPrefsEditor* editor) {
        // Uses findChild directly, because control() would report the missing label as a failure,
        // and here it has to be missing.
        EXPECT_FALSE(editor->findChild<QLabel*>("st_NoTray"));
        EXPECT_FALSE(editor->findChild<QLabel*>("ha_Unavailable"));
        EXPECT_TRUE(editor->Triggers[0].HotKey->isEnabled());
        clickButton(editor, "Cancel");
    });
    cAppPrefsEditor::DesktopLimits limits;
    limits.TrayAvailable = false;
    limits.HotTasksUnavailable = "Hot keys need an X11 desktop.";
    run(
        [](cAppPrefsEditor* editor) {
            EXPECT_TRUE(control<QLabel>(editor, "st_NoTray")->text().contains("no system tray"));
            // The missing tray adds a note but does not disable the settings.
            EXPECT_TRUE(box(editor, "ShowGlobalMenu")->isEnabled());
            for (const char* note :
                 {"ha_Unavailable", "he_Unavailable", "hf_Unavailable", "hp_Unavailable"})
                EXPECT_EQ(control<QLabel>(editor, note)->text(), "Hot keys need an X11 desktop.");
            for (const auto& group : editor->Triggers) {
                // Only the key field is disabled, since it needs the desktop layer to capture
                // keys. The corners can still be set.
                EXPECT_FALSE(group.HotKey->isEnabled());
                EXPECT_TRUE(group.TopLeft->isEnabled());
            }
            clickButton(editor, "Cancel");
        },
        limits);
}

// Tab goes from the category list through the page it shows, then to Cancel and Save below.
TEST_F(PrefsFixture, TabGoesFromTheListThroughItsPageToTheButtons) {
    run([](cAppPrefsEditor* editor) {
        editor->PrefsCategory->setFocus();
        // Only the first page takes part, because Tab skips hidden widgets. Cancel comes before
        // Save, as they stand from left to right, although Save is created first.
        EXPECT_EQ(TabRound(*editor),
                  (QStringList{"PrefsCategory", "AutoSave", "AutoSaveInterval", "AutoSaveSuspend",
                               "AutoSaveBkgnd", "AutoSaveClose", "Cancel", "Save"}));
        clickButton(editor, "Cancel");
    });
}

// The Edit commands of the menubar reach the number field that has the focus, and no other.
TEST_F(PrefsFixture, EditCommandsGoToTheFocusedNumberField) {
    // Created before the window and alive after it, so the text can be checked once the window has
    // closed.
    FakeSystemClipboard system;
    run([](cAppPrefsEditor* editor) {
        editor->PrefsCategory->setFocus();
        // With the focus in the list there is no number field, so the command reports that it did
        // nothing. The index is ignored by these rows.
        EXPECT_FALSE(editor->MenuAction("EditCopy", -1));
        // The page is shown first, so that the field on it can take the focus.
        editor->PrefsCategory->setCurrentRow(1);
        editor->UndoLimit->setFocus();
        editor->UndoLimit->selectAll();
        // Cut empties the field and Paste brings the text back, so "100", the limit that the field
        // started with, has made the whole way through the clipboard.
        EXPECT_TRUE(editor->MenuAction("EditCut", -1));
        EXPECT_EQ(editor->UndoLimit->text(), "");
        EXPECT_TRUE(editor->MenuAction("EditPaste", -1));
        EXPECT_EQ(editor->UndoLimit->text(), "100");
        EXPECT_FALSE(editor->MenuAction("EditCopy", -1)); // nothing selected
        clickButton(editor, "Cancel");
    });
    EXPECT_EQ(system.text, "100");
}

// Needs no fixture, because CommandTable is static and reads no preferences. A row whose name is
// not on the document menubar fails here, where otherwise its command would simply never be
// reached from a menu.
TEST(AppPrefsEditorCommands, TheTableNamesItemsOfTheDocumentMenubar) {
    expectRowsOnMenubar(TextEditorMenu::Shared(), commandFacts(cAppPrefsEditor::CommandTable()),
                        "the preferences window");
}
