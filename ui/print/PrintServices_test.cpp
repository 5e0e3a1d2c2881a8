/*
 * Exercises PrintServices through the callers it serves: cPrintLayout::UserEdit,
 * Globals::EditPageSetup, Globals::UserPageSetup and the document window's Print. A TestPresenter
 * answers for the page-setup dialog, giving chosenPage or cancelling, while the layout dialog is a
 * widget that ModalAnswer fills in and clicks. Services are installed per test, so the behaviour
 * with none installed is covered too.
 */
#include "ui/print/PrintServices.h"

#include "app/application/Globals.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/editor/document/DocumentWindowServices.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/print/PrintServicesTestSupport.h"
#include "ui/print/PrintTestSupport.h"
#include "ui/print/cPageLayout.h"
#include "ui/print/cPageSetup.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

TEST(PrintServices, UserEditRunsThePageLayoutDialogWhileInstalled) {
    TemporaryUserFolders folders;
    ScriptedDialogs dialogs;
    RegisterValueFactoriesOnce();
    InstalledVorlane app;
    app.LoadPreferences();
    cPrintLayout layout;
    // The layout lives outside the loop, so the Cancel round starts from the 6 that the Save round
    // stored.
    for (const char* button : {"pb_Save", "pb_Cancel"}) {
        PrintTesting::TestPresenter presenter;
        PrintServices services(presenter);
        const InstalledPrinting installed(services);
        ModalAnswer answer([&](QWidget* shown) {
            shown->findChild<QLineEdit*>("ef_StartPage")->setText("6");
            shown->findChild<QPushButton*>(button)->click();
        });
        EXPECT_EQ(layout.UserEdit(), QString(button) == "pb_Save") << button;
        EXPECT_EQ(layout.StartPage, 6) << button;
    }
    // The last InstalledPrinting went with its loop round and emptied the editor slot, so there is
    // no dialog to run and the edit reports false.
    EXPECT_FALSE(layout.UserEdit()) << "uninstalled";
}

TEST(PrintServices, EditPageSetupGivesTheChosenPageAsText) {
    PrintTesting::TestPresenter presenter;
    PrintServices services(presenter);
    InstalledVorlane app;
    app.UseServices({.PageSetup = &services});
    presenter.chosenPage = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                       QMarginsF(10, 20, 30, 40), QPageLayout::Point);
    // The starting text is not a page setup; an accepted dialog must replace it whole.
    std::string setup = "anything";
    ASSERT_TRUE(Globals::EditPageSetup(setup));
    cPageSetup read;
    read.SetupString(setup);
    EXPECT_TRUE(read.PageLayout().isEquivalentTo(presenter.chosenPage)) << setup;

    // A cancelled dialog leaves the caller's text untouched, so the false result alone tells that
    // nothing was chosen.
    presenter.cancel = true;
    std::string kept = "kept";
    EXPECT_FALSE(Globals::EditPageSetup(kept));
    EXPECT_EQ(kept, "kept");
}

TEST(PrintServices, APageSetupChosenForTheFrontDocumentIsItsOwnAndTheDefault) {
    TemporaryUserFolders folders;
    RegisterValueFactoriesOnce();
    InstalledVorlane app;
    app.LoadPreferences();
    DocumentWindowServices windows;
    PrintTesting::TestPresenter presenter;
    PrintServices services(presenter);
    app.UseServices({.Windows = &windows, .PageSetup = &services});
    presenter.chosenPage = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                       QMarginsF(10, 20, 30, 40), QPageLayout::Point);
    cTextFileEditor first;
    first.show();
    // UserPageSetup works on the front editor, so the window must be noted before the call.
    Globals::NoteFrontEditor(&first);
    Globals::UserPageSetup();
    cPageSetup chosen;
    chosen.SetupString(first.GetPageSetup());
    EXPECT_TRUE(chosen.PageLayout().isEquivalentTo(presenter.chosenPage));
    EXPECT_EQ(PreferencesExt::GetPreference("DefaultPageSetup").StringBytes(),
              first.GetPageSetup());
    // A window opened later starts from the default; cancelling changes neither.
    cTextFileEditor second;
    second.show();
    EXPECT_EQ(second.GetPageSetup(), first.GetPageSetup());
    presenter.cancel = true;
    Globals::NoteFrontEditor(&second);
    Globals::UserPageSetup();
    EXPECT_EQ(second.GetPageSetup(), first.GetPageSetup());
    // Two calls prove that the cancelled round reached the dialog as well, and did not merely skip
    // it.
    EXPECT_EQ(std::count(presenter.calls.begin(), presenter.calls.end(), "PageSetupDialog"), 2);
    second.close();
    first.close();
    // The app is declared before the services and so outlives them; its pointers to them are
    // cleared while they still exist.
    app.UseServices({});
}

// No InstalledPrinting here: Print finds an empty slot and throws, and the busy state must not
// stay set after the throw.
TEST(PrintServices, PrintingATextWithoutThemSaysWhatIsMissingAndLeavesTheWindowFree) {
    TemporaryUserFolders folders;
    RegisterValueFactoriesOnce();
    InstalledVorlane app;
    app.LoadPreferences();
    cTextFileEditor window;
    window.SetText("text");
    EXPECT_THROW(window.Print(true), RuntimeException);
    EXPECT_FALSE(window.GetIsBusy());
}
