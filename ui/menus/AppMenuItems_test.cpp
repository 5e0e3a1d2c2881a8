/*
 * Drives the document menubar's items as a user would and checks captions, enabling, the auto save
 * mark and the shift character prompt. Each behaviour test builds its own application, while the
 * menubar is one shared instance that outlives them all, so an enabling pass comes before an
 * item's state is read. Triggering an item sends its command through the routing, and the result
 * is read back from the application, its preferences or the item. The prompt test replaces the
 * recording window layer's answer with the real dialog.
 */
#include "common/ClipboardTestSupport.h"
#include "ui/menus/AppMenuItems.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "common/ClipboardFunctions.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/dialogs/cInputChar.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The window layer whose character prompt is the real dialog.
struct PromptingMenuCommandServices : RecordingMenuCommandServices {
    // Blocks until the dialog closes, so a test has to arrange its answer before the command runs.
    // The result, code and text go straight from the dialog to the caller.
    bool InputChar(const std::string& message, int32_t& code, std::string& text) override {
        cInputChar prompt;
        return prompt.ShowModal(message, code, text);
    }
};

// An application with its preferences, the prompt and the document menubar.
struct PromptingApp {
    // Loads the preferences first, then hands over the window layer that opens the prompt. The
    // application gets a pointer to a member, so this object has to stay in place while commands
    // run.
    PromptingApp() {
        app.LoadPreferences();
        app.UseServices({.MenuWindows = &windows});
    }
    // Declared before the application, so the folders are set up before it is built and go only
    // after it has gone.
    TemporaryUserFolders folders;
    InstalledVorlane app;
    PromptingMenuCommandServices windows;
};

} // namespace

TEST(AppMenuItems, AccessorsFindTheirItemsInTheDocumentMenubar) {
    // Holds the functions themselves, so each lookup happens in the loop below and not while the
    // table is built. The captions include the "&" that marks the access letter.
    const std::pair<QAction& (*)(), const char*> cases[] = {
        {AppMenuItems::mSetShiftCharacter, "Set Shift &Character..."},
        {AppMenuItems::mFilterClipboard, "&Filter Clipboard"},
        {AppMenuItems::EditSelectAll, "Select &All"},
        {AppMenuItems::mEditCodes, "E&dit String Codes..."},
        {AppMenuItems::mExit, "E&xit"},
        {AppMenuItems::mAutoSave, "A&uto Save On?"},
        {AppMenuItems::mCloseWindow, "Cl&ose"},
        {AppMenuItems::mNewEditorClipboard, "New &From Clipboard"},
    };
    for (const auto& [accessor, caption] : cases)
        EXPECT_EQ(accessor().text().toStdString(), caption);
}

TEST(AppMenuItems, TheApplicationsPassFollowsTheClipboardAndTheAutoSaveSwitch) {
    // All four combinations, with nullopt for a clipboard without text. The order matters as the
    // menubar is shared: both clipboard items are enabled in the third case and have to be
    // disabled again in the fourth.
    struct Case {
        std::optional<std::string> clipboard;
        bool autoSave;
    } cases[] = {{std::nullopt, false}, {"text", false}, {"text", true}, {std::nullopt, true}};
    TextEditorMenu& bar = TextEditorMenu::Shared();
    for (const Case& c : cases) {
        InstalledVorlane app;
        FakeSystemClipboard clipboard;
        clipboard.text = c.clipboard;
        app.SetAutoSave(c.autoSave);
        // No window is opened here, so what the pass enables comes from the application's rules.
        MenuRouting::EnableMenuItems(bar);
        const bool hasText = c.clipboard.has_value();
        EXPECT_EQ(AppMenuItems::mNewEditorClipboard().isEnabled(), hasText);
        EXPECT_EQ(AppMenuItems::mFilterClipboard().isEnabled(), hasText);
        EXPECT_TRUE(AppMenuItems::mSetShiftCharacter().isEnabled());
        EXPECT_EQ(AppMenuItems::mAutoSave().isChecked(), c.autoSave);
    }
}

TEST(AppMenuItems, AutoSaveChosenTwiceLeavesTheSwitchAndTheCheckMarkFollows) {
    InstalledVorlane app;
    TextEditorMenu& bar = TextEditorMenu::Shared();
    // A disabled action ignores trigger(), so a pass applies the application's rules before the
    // item is chosen.
    MenuRouting::EnableMenuItems(bar);
    AppMenuItems::mAutoSave().trigger();
    EXPECT_TRUE(app.GetAutoSave());
    // The check mark is read only after another pass, because the pass is what carries the
    // switch's value to the item.
    MenuRouting::EnableMenuItems(bar);
    EXPECT_TRUE(AppMenuItems::mAutoSave().isChecked());
    AppMenuItems::mAutoSave().trigger();
    MenuRouting::EnableMenuItems(bar);
    EXPECT_FALSE(app.GetAutoSave());
    EXPECT_FALSE(AppMenuItems::mAutoSave().isChecked());
}

// The value field shows the character's code in decimal: 9 for a tab, 120 for "x". With nothing
// stored both fields start empty, and cancelling then has to leave the preference an empty
// Variant.
TEST(AppMenuItems, SetShiftCharacterAsksWithThePromptAndStoresItsCharacter) {
    struct Case {
        const char* label;
        Variant stored;
        QString shownValue, shownSymbol;
        const char* typed; // into the Symbol field; nullptr cancels
        Variant after;
    };
    const std::vector<Case> cases = {
        {"tab kept on OK", "\t", "9", "\t", "", "\t"},
        {"a new character", "\t", "9", "\t", "é", "é"},
        {"cancel leaves it", "x", "120", "x", nullptr, "x"},
        {"none stored: empty fields", Variant(), "", "", "😀", "😀"},
        {"none stored, cancelled", Variant(), "", "", nullptr, Variant()},
    };
    for (const Case& c : cases) {
        PromptingApp prompting;
        PreferencesExt::SetPreference("ShiftText", c.stored);
        MenuRouting::EnableMenuItems(TextEditorMenu::Shared());
        QString shownValue, shownSymbol;
        // Set up before the trigger, which does not return until the prompt is closed. The field
        // texts are copied out because the dialog is a local of InputChar and is gone when they
        // are compared.
        ModalAnswer answer([&](QWidget* shown) {
            auto* prompt = static_cast<cInputChar*>(shown);
            shownValue = prompt->ef_UtfValue()->text();
            shownSymbol = prompt->ef_CharValue()->text();
            if (!c.typed) {
                clickButton(shown, "Cancel");
                return;
            }
            // An empty string leaves the fields untouched, so OK returns the stored character, as
            // in the tab case.
            if (*c.typed) {
                prompt->ef_CharValue()->setText(QString::fromUtf8(c.typed));
                // setText() moves no focus, so the handler that normally runs on leaving the field
                // is called by hand.
                prompt->ef_CharValue_LostFocus();
            }
            clickButton(shown, "OK");
        });
        AppMenuItems::mSetShiftCharacter().trigger();
        EXPECT_TRUE(answer.answered()) << c.label;
        EXPECT_EQ(shownValue, c.shownValue) << c.label;
        EXPECT_EQ(shownSymbol, c.shownSymbol) << c.label;
        EXPECT_EQ(PreferencesExt::GetPreference("ShiftText"), c.after) << c.label;
    }
}
