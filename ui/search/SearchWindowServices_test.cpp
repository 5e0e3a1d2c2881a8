/*
 * Runs the find and replace dialog against a document window with the search services installed,
 * and checks the text, selection and messages that result. A test notes its window as the front
 * editor, lets a scripted user fill in the dialog and press a button, and waits for the window to
 * become idle before comparing. The order matters, because the command starts only after the
 * dialog has closed and may still be running when runDialog returns.
 */
#include "filters/search/cSearchSet.h"
#include "ui/base/xPushButton.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/editor/document/CommandTestSupport.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/search/SearchTestSupport.h"
#include "ui/search/SearchWindowServicesTestSupport.h"

#include <QCheckBox>

namespace {

// One row of the table: the document before the command, what the user enters, the button pressed
// and the state expected afterwards.
struct Command {
    const char* name;
    std::string text;
    // Start and end of the selection before the command; equal numbers make a plain caret, while
    // {0, 3} selects a word.
    Sel caret;
    QString find;
    QString replace;
    bool caseSensitive;
    // Points to the accessor that returns the button, so that a row can name its button before any
    // dialog exists.
    xPushButton* (cSearchWindow::*button)() const;
    std::string expectedText;
    // Counted in bytes, not characters: three Greek letters of two bytes each, starting at 4, end
    // at 10.
    Sel expectedSelection;
    std::vector<std::string> expectedMessages;
};

class FrontDocument : public CommandTest {
protected:
    void SetUp() override {
        // The base has to be set up first, as the lines below use its window.
        CommandTest::SetUp();
        window->show();
        // The services find their window through Globals, so it must be noted before a command can
        // reach it.
        Globals::NoteFrontEditor(window.get());
    }

    SearchWindowServices host;
    // Holds the address of host and is declared after it, so it is removed before host is
    // destroyed.
    const InstalledSearch installed{host};
};

class ThroughADocumentWindow : public FrontDocument,
                               public ::testing::WithParamInterface<Command> {};

// Covers both halves of the contract: nothing may happen to the window while the dialog is up, and
// the whole effect must be there once the window is idle.
TEST_P(ThroughADocumentWindow, TheCommandActsOnTheTextOnceTheDialogHasClosed) {
    const Command& c = GetParam();
    open(c.text);
    // Comes after open(), because the offsets refer to the text just loaded.
    select(c.caret.first, c.caret.second);
    cSearchSet set;
    bool closedFirst = false;
    runDialog(set, [&](cSearchWindow& dialog) {
        dialog.ef_Find()->SetText(c.find);
        dialog.ef_Replace()->SetText(c.replace);
        dialog.cb_IsCaseSensitive()->setChecked(c.caseSensitive);
        (dialog.*c.button)()->click();
        // The command has not reached the window while the dialog is up.
        closedFirst = !window->GetIsBusy() && names().size() == 1;
    });
    EXPECT_TRUE(closedFirst);
    // Stops the test on failure, since text and selection mean nothing while the command is still
    // at work.
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), c.expectedText);
    EXPECT_EQ(selection(), c.expectedSelection);
    EXPECT_EQ(messages(), c.expectedMessages);
}

// FindNext starts at 1, past the beginning of the first "cat", and so selects the one at 8 to 11.
// FindPrev starts at 8, where the second match only begins, and goes back to 0 to 3, matching
// "CAT" because case is off. ReplaceAll changes both words although only the first is selected,
// and leaves the caret at 0. Count alters neither text nor selection and reports through a
// message. The last function turns the row's name into the test's name, so names have to be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, ThroughADocumentWindow,
                         ::testing::Values(Command{"FindNext",
                                                   "cat dog cat",
                                                   {1, 1},
                                                   "cat",
                                                   "",
                                                   true,
                                                   &cSearchWindow::pb_FindNext,
                                                   "cat dog cat",
                                                   {8, 11},
                                                   {}},
                                           Command{"FindPrev",
                                                   "cat dog cat",
                                                   {8, 8},
                                                   "CAT",
                                                   "",
                                                   false,
                                                   &cSearchWindow::pb_FindPrev,
                                                   "cat dog cat",
                                                   {0, 3},
                                                   {}},
                                           // Lowered through the filters' own case table, the Greek
                                           // capitals stay as typed.
                                           Command{"CaseOffFindsTheExactText",
                                                   "abc \xce\x91\xce\x92\xce\x93",
                                                   {0, 0},
                                                   "\xce\x91\xce\x92\xce\x93",
                                                   "",
                                                   false,
                                                   &cSearchWindow::pb_FindNext,
                                                   "abc \xce\x91\xce\x92\xce\x93",
                                                   {4, 10},
                                                   {}},
                                           Command{"ReplaceAll",
                                                   "cat dog cat",
                                                   {0, 3},
                                                   "cat",
                                                   "cow",
                                                   true,
                                                   &cSearchWindow::pb_ReplaceAll,
                                                   "cow dog cow",
                                                   {0, 0},
                                                   {}},
                                           Command{"Count",
                                                   "cat dog cat",
                                                   {0, 0},
                                                   "cat",
                                                   "",
                                                   true,
                                                   &cSearchWindow::pb_Count,
                                                   "cat dog cat",
                                                   {0, 0},
                                                   {"2 matches were found."}},
                                           Command{"Extract",
                                                   "cat dog cat",
                                                   {0, 0},
                                                   "cat",
                                                   "",
                                                   true,
                                                   &cSearchWindow::pb_Extract,
                                                   // A document with no break yet puts the
                                                   // pieces on LF lines, its default kind.
                                                   "cat\ncat\n",
                                                   {0, 0},
                                                   {}},
                                           Command{"EnterFindRunsNothing",
                                                   "cat dog cat",
                                                   {1, 1},
                                                   "cat",
                                                   "",
                                                   true,
                                                   &cSearchWindow::pb_EnterFind,
                                                   "cat dog cat",
                                                   {1, 1},
                                                   {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the button and the messages vary between these runs; text and window state must come out
// the same in each, so they are checked in the loop.
struct LibraryRun {
    const char* name;
    xPushButton* (cSearchWindow::*button)() const;
    std::vector<std::string> expectedMessages;
};

// Sort Lines brings up the notice with each of the three buttons, but only Count goes on to do its
// work, giving a second message after the notice.
TEST_F(FrontDocument, CountRunsAfterTheNoticeWhileFindNextRunsNothing) {
    const std::string notice = "The selected filter does not support all search functions. "
                               "Unavailable functions will be dimmed in the Search menu.";
    const LibraryRun runs[] = {
        {"FindNext", &cSearchWindow::pb_FindNext, {notice}},
        {"ReplaceAll", &cSearchWindow::pb_ReplaceAll, {notice}},
        {"Count", &cSearchWindow::pb_Count, {notice, "2 matches were found."}},
    };
    // Opened once for the three runs, so each must leave the text as it was. The lines are out of
    // order on purpose: had the filter been applied, the text would read "a\nb\n".
    open("b\na\n");
    for (const LibraryRun& run : runs) {
        SCOPED_TRACE(run.name);
        // Messages pile up across runs, so the list is emptied to compare this run's alone.
        dialogs.shown.clear();
        // A new set for each run keeps choices made in the previous dialog out of this one.
        cSearchSet set;
        runDialog(set, [&](cSearchWindow& dialog) {
            // The panel comes first, then the category, then the filter within it, as a user would
            // narrow the choice.
            dialog.tab_SearchPanel()->setCurrentIndex(2);
            dialog.pm_FilterCategory()->SelectCategory("Lists and Sorting");
            ListBoxExt::SetSelected(*dialog.lb_FilterList(), QString("Sort Lines"));
            (dialog.*run.button)()->click();
        });
        // Needed for the buttons that run nothing too: a command started by mistake would have
        // finished by the time the text is compared.
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(messages(), run.expectedMessages);
        EXPECT_EQ(text(), "b\na\n");
        EXPECT_EQ(names().size(), 1u);
    }
}

// Built on CommandTest directly, so it installs the services and notes the front window itself.
TEST_F(CommandTest, TheSearchCommandOpensTheDialogOverTheFrontWindow) {
    SearchWindowServices host;
    // Declared after host for the same reason as in the fixture: it must go first.
    const InstalledSearch installed(host);
    window->show();
    Globals::NoteFrontEditor(window.get());
    // Must exist before the search command below, which returns only when the dialog has been
    // closed.
    ModalAnswer answer([&](QWidget* dialog) {
        // The parent shows that the dialog was opened over the window noted as front, and not on
        // its own.
        EXPECT_EQ(dialog->parentWidget(), window.get());
        // Ends the dialog without giving the window a command, so there is nothing to wait for
        // afterwards.
        clickButton(dialog, "Cancel");
    });
    SearchSetGlobals::UserSetupSearch();
    // Proves that a dialog did open; otherwise the parent check above would never have run and the
    // test would pass regardless.
    EXPECT_TRUE(answer.answered());
}

} // namespace
