/*
 * Runs the page commands against a fake front editor and fake dialogs, and checks which text or
 * layout each dialog received and where the result ended up. PrintingApp supplies the application,
 * its preferences and the services. A test chooses between the window path and the preferences
 * path by setting or leaving out the front editor. The page setup goes through a service that
 * PrintingApp passes in, while the layout dialog goes through a slot that RecordingLayoutEditor
 * fills itself, so tests of the layout create one after the application.
 */
#include "app/application/AppMenuHandlers.h"
#include "app/application/AppTestSupport.h"
#include "app/application/Globals.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/application/iEditorPrinting.h"
#include "app/application/iPageSetupEditor.h"
#include "app/prefs/PrefsTestSupport.h"
#include "app/values/cPrintLayout.h"
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// An editor window as the page commands see it.
struct PrintingEditor : iEditorFilters, iEditorPrinting {
    // These three only satisfy iEditorFilters; the page commands work through iEditorPrinting.
    void FilterApply(const VariantList&, bool) override {}
    void FilterCount(const VariantList&, bool) override {}
    void FilterExtract(const VariantList&, bool) override {}
    std::shared_ptr<cPrintLayout> GetPrintLayout() const override { return layout; }
    const std::string& GetPageSetup() const override { return setup; }
    void SetPageSetup(std::string settings) override { setup = std::move(settings); }
    std::shared_ptr<cPrintLayout> layout = std::make_shared<cPrintLayout>();
    std::string setup = "window setup";
};

// Answers the page-setup dialog: confirmed with a new text, or cancelled.
struct AnsweringPageSetup : iPageSetupEditor {
    bool EditPageSetup(std::string& setup) override {
        // Recorded before the text is replaced, so seen holds what the dialog was opened with.
        seen.push_back(setup);
        if (confirm)
            setup = "chosen";
        return confirm;
    }
    bool PrinterAvailable() override { return true; }
    bool confirm = true;
    std::vector<std::string> seen;
};

// Records which layout the Page Layout dialog was run on.
struct RecordingLayoutEditor : iPrintLayoutEditor {
    // PrintingApp passes no layout editor among its services, so this object puts itself in the
    // slot and empties it when it goes.
    RecordingLayoutEditor() { cPrintLayout::EditorSlot.Install(this); }
    ~RecordingLayoutEditor() override { cPrintLayout::EditorSlot.Reset(); }
    bool EditPrintLayout(cPrintLayout& layout) override {
        edited = &layout;
        // An untouched layout has 1 here, so a 9 read later shows that the edit reached that very
        // object.
        layout.StartPage = 9;
        return true;
    }
    cPrintLayout* edited = nullptr;
};

// Members are built in declaration order: the temporary folders exist before the application and
// outlast it. The constructor body runs after all of them, so it can pass the addresses of windows
// and pageSetup.
struct PrintingApp {
    PrintingApp() {
        RegisterValueFactoriesOnce();
        app.LoadPreferences();
        app.UseServices({.Windows = &windows, .PageSetup = &pageSetup});
    }
    std::string defaultSetup() {
        return PreferencesExt::GetPreference("DefaultPageSetup").StringBytes();
    }
    TemporaryUserFolders folders;
    ScriptedDialogs dialogs;
    InstalledVorlane app;
    RecordingWindowServices windows;
    AnsweringPageSetup pageSetup;
};

} // namespace

TEST(GlobalsPrinting, PageSetupOfTheFrontWindowAlsoBecomesTheDefault) {
    const struct Case {
        const char* label;
        bool window;
        bool confirm;
        const char* seen;
        const char* windowAfter;
        const char* defaultAfter;
    } cases[] = {
        {"window, confirmed", true, true, "window setup", "chosen", "chosen"},
        {"window, cancelled", true, false, "window setup", "window setup", "stored"},
        {"no window, confirmed", false, true, "stored", "window setup", "chosen"},
        {"no window, cancelled", false, false, "stored", "window setup", "stored"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so neither a stored default nor the dialog's record carries
        // over to the next row.
        PrintingApp printing;
        PrintingEditor editor;
        // The editor exists in every case but is in front only in the first two. In the others its
        // text must stay "window setup", even when the dialog is confirmed.
        if (c.window)
            printing.windows.frontEditor = &editor;
        // Differs from the editor's "window setup", so the text the dialog saw tells which source
        // the command read.
        PreferencesExt::SetPreference("DefaultPageSetup", std::string("stored"));
        AnsweringPageSetup& dialog = printing.pageSetup;
        dialog.confirm = c.confirm;
        Globals::UserPageSetup();
        // Comparing with a one-element list also checks that the dialog ran exactly once.
        EXPECT_EQ(dialog.seen, std::vector<std::string>{c.seen}) << c.label;
        EXPECT_EQ(editor.setup, c.windowAfter) << c.label;
        EXPECT_EQ(printing.defaultSetup(), c.defaultAfter) << c.label;
    }
}

TEST(GlobalsPrinting, EditPageSetupWithoutADialogLeavesTheText) {
    // No UseServices call here, so the false comes from the missing service and no dialog touches
    // the text.
    InstalledVorlane app;
    std::string setup = "kept";
    EXPECT_FALSE(Globals::EditPageSetup(setup));
    EXPECT_EQ(setup, "kept");
}

TEST(GlobalsPrinting, PrintLayoutEditsTheFrontWindowsLayoutOrTheStoredDefaultInPlace) {
    {
        PrintingApp printing;
        PrintingEditor editor;
        printing.windows.frontEditor = &editor;
        RecordingLayoutEditor dialog;
        Globals::UserPrintLayout();
        // Comparing addresses shows that the window's own layout was edited and not a copy of it.
        EXPECT_EQ(dialog.edited, editor.layout.get());
        const auto stored =
            PreferencesExt::GetPreference("DefaultPrintLayout").ObjectAs<cPrintLayout>();
        EXPECT_EQ(stored->StartPage, 1) << "the default is not touched";
    }
    {
        PrintingApp printing;
        RecordingLayoutEditor dialog;
        Globals::UserPrintLayout();
        const auto stored =
            PreferencesExt::GetPreference("DefaultPrintLayout").ObjectAs<cPrintLayout>();
        // No editor is in front, so the default was edited. A second lookup yields the same
        // object, which is why the 9 is visible without a SetPreference call.
        EXPECT_EQ(dialog.edited, stored.get());
        EXPECT_EQ(stored->StartPage, 9);
    }
    {
        PrintingApp printing;
        // Nil holds no layout object, so the command gets a null pointer and stops before
        // UserEdit.
        PreferencesExt::SetPreference("DefaultPrintLayout", Variant());
        RecordingLayoutEditor dialog;
        Globals::UserPrintLayout();
        EXPECT_EQ(dialog.edited, nullptr) << "no layout stored: nothing to edit";
    }
}

TEST(GlobalsPrinting, ThePageMenuItemsRunTheDialogsOfTheServicesAndAreLeftUnhandled) {
    PrintingApp printing;
    PrintingEditor editor;
    printing.windows.frontEditor = &editor;
    RecordingLayoutEditor dialog;
    // False does not mean failure here: the dialog ran, as the next check shows, and the item is
    // still left to the next participant.
    EXPECT_FALSE(AppMenuHandlers::Find("mPageLayout")(printing.app, 1));
    EXPECT_EQ(dialog.edited, editor.layout.get());
    EXPECT_FALSE(AppMenuHandlers::Find("mPageSetup")(printing.app, 1));
    EXPECT_EQ(printing.pageSetup.seen, std::vector<std::string>{"window setup"});
    // The dialog confirms unless told otherwise, so the window takes the new text.
    EXPECT_EQ(editor.setup, "chosen");
}
