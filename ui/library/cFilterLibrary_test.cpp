#include "ui/library/cFilterLibrary.h"

#include "app/application/PreferencesExt.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/desktop/cWindowSnapshot.h"
#include "ui/dialogs/MessageBoxPresenter.h"
#include "ui/library/EditorServicesTestSupport.h"
#include "ui/library/LibraryWindowServices.h"
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Names = std::vector<std::string>;

// The editors are built from the shell's application, so the shell must be declared before them.
struct LibraryWindowTest : ::testing::Test {
    // Fills the library first, so the constructor's own fill already lists these filters. It
    // overwrites the window pointer, so a test that opens twice deletes the earlier window itself.
    void open(const std::vector<std::shared_ptr<cQNFilter>>& filters) {
        shell.Fill(filters);
        window = new cFilterLibrary;
    }
    // The pointer turns null when the window has already deleted itself, and deleting null does
    // nothing.
    void TearDown() override { delete window.data(); }

    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
    QTableView* table() { return window->findChild<QTableView*>("lb_FilterList"); }
    // Reads the names through the model, so they come in the order the table shows them.
    Names rows() {
        Names names;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            names.push_back(table()->model()->index(row, 0).data().toString().toStdString());
        return names;
    }
    std::string stats() {
        return window->findChild<QLabel*>("st_FilterStats")->text().toStdString();
    }
    // The mouse event at the middle of the row's name cell, as the table's viewport gets it.
    void mouse(QEvent::Type type, int row) {
        const QPoint at = table()->visualRect(table()->model()->index(row, 0)).center();
        // On a release the button no longer counts as held, hence the empty button set for that
        // type alone.
        QMouseEvent event(type, at, table()->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(table()->viewport(), &event);
    }
    void click(int row) {
        mouse(QEvent::MouseButtonPress, row);
        mouse(QEvent::MouseButtonRelease, row);
    }

    LibraryApplication shell;
    FakeEditorServices editors{shell.app};
    QPointer<cFilterLibrary> window;
};

std::shared_ptr<cQNFilter> protectedFilter(const std::string& name) {
    auto filter = LibraryFilter(name);
    filter->SetEditProtected(true);
    return filter;
}

} // namespace

// The four disabled buttons act on a selection, which an empty library cannot offer.
TEST_F(LibraryWindowTest, AnEmptyLibraryOffersOnlyTheCommandsThatNeedNoSelection) {
    ScriptedDialogs dialogs;
    open({});
    EXPECT_EQ(rows(), Names{});
    EXPECT_EQ(stats(), "0 Filters; 0 Selected");
    for (const char* name : {"pb_Edit", "pb_Duplicate", "pb_Delete", "pb_Export"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (const char* name : {"pb_New", "pb_Import", "pb_Originals"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

TEST_F(LibraryWindowTest, EditOfSeveralEditsTheTopmostAndSelectsItUnderItsNewName) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("b"), LibraryFilter("c"), LibraryFilter("a"), LibraryFilter("d")});
    // The names are given out of order on purpose: the table sorts them, so "b" is the topmost of
    // the three and the one edited.
    window->SetSelectedFilters({"d", "b", "c"});
    EXPECT_EQ(stats(), "4 Filters; 3 Selected");
    editors.renameTo = "zz";
    button("pb_Edit")->click();
    EXPECT_EQ(editors.edited, Names{"b"});
    // The renamed filter has moved from second to last place, so the selection must follow the
    // name and not the row.
    EXPECT_EQ(rows(), (Names{"a", "c", "d", "zz"}));
    EXPECT_EQ(window->GetSelectedFilters(), Names{"zz"});
}

TEST_F(LibraryWindowTest, DuplicateSelectsTheCopies) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("a"), LibraryFilter("b"), LibraryFilter("c")});
    window->SetSelectedFilters({"a", "b"});
    button("pb_Duplicate")->click();
    // The copies take over the selection from the originals, and two copies for two names raise no
    // error.
    EXPECT_EQ(window->GetSelectedFilters(), (Names{"a Copy 1", "b Copy 1"}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LibraryWindowTest, DeleteAnsweredNoOrEscapeDeletesNothing) {
    // Each presses Delete and turns the question down its own way.
    const std::vector<std::pair<const char*, std::function<void(QPushButton*)>>> refusals = {
        {"No",
         [](QPushButton* remove) {
             // The scripted dialogs live only as long as this lambda, so the Escape case can use a
             // real message box.
             ScriptedDialogs dialogs;
             dialogs.answers = {0};
             remove->click();
             EXPECT_EQ(dialogs.shown.at(0).kind, "NY");
         }},
        {"Escape",
         [](QPushButton* remove) {
             MessageBoxPresenter boxes;
             CommonDialogs::PresenterSlot.Install(&boxes);
             // The box blocks inside click(), so whatever presses Escape has to be set up before
             // the click.
             ModalAnswer answer([](QWidget* box) { pressKey(box, Qt::Key_Escape); });
             remove->click();
             // The slot holds a pointer to a local object and must let go of it before that object
             // ends.
             CommonDialogs::PresenterSlot.Reset();
             // Without this the case would also pass if no box had appeared at all.
             EXPECT_TRUE(answer.answered());
         }},
    };
    for (const auto& [label, refuse] : refusals) {
        open({LibraryFilter("a"), LibraryFilter("b")});
        window->SetSelectedFilters({"a"});
        refuse(button("pb_Delete"));
        EXPECT_EQ(rows(), (Names{"a", "b"})) << label;
        // The window goes before the next round fills the library and opens another.
        delete window.data();
    }
}

TEST_F(LibraryWindowTest, DeleteKeepsAProtectedFilterAndSaysSo) {
    ScriptedDialogs dialogs;
    // The answer 1 stands for yes to the delete question.
    dialogs.answers = {1};
    open({protectedFilter("a"), LibraryFilter("b"), LibraryFilter("c")});
    window->SetSelectedFilters({"a", "b"});
    button("pb_Delete")->click();
    EXPECT_EQ(rows(), (Names{"a", "c"}));
    // The first dialog is the question and the second the notice. The check stops the test before
    // a missing second entry would be read.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message,
              "1 of the selected filters are protected and were not deleted.");
}

TEST_F(LibraryWindowTest, EditingAProtectedFilterSaysWhyAndOpensNoEditor) {
    ScriptedDialogs dialogs;
    open({protectedFilter("a"), LibraryFilter("b")});
    window->SetSelectedFilters({"a"});
    button("pb_Edit")->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, cQNFilter::kEditProtectedNotice);
    EXPECT_TRUE(editors.edited.empty());
    // The same button on an ordinary filter opens the editor and adds no dialog, so the refusal
    // above is due to the protection.
    window->SetSelectedFilters({"b"});
    button("pb_Edit")->click();
    EXPECT_EQ(editors.edited, Names{"b"});
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(LibraryWindowTest, RecentlyUsedListsOnlyTheFiltersThatExist) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("b"), LibraryFilter("a"), LibraryFilter("c")});
    // One recorded name has no filter behind it, and the order differs from the table's: "c",
    // "gone", "a" must come out as "a", "c".
    shell.library().AddRecentlyUsed(Names{"c", "gone", "a"});
    window->findChild<cCategoryPopupMenu*>("pm_FilterCategory")->SelectCategory("Recently Used");
    EXPECT_EQ(rows(), (Names{"a", "c"}));
    // The stats count the two rows listed, not the three filters in the library.
    EXPECT_EQ(stats(), "2 Filters; 0 Selected");
}

TEST_F(LibraryWindowTest, OnlyADoubleClickOnOneRowEditsIt) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("a"), LibraryFilter("b")});
    // Row positions are real only once the window is shown and laid out.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // The second press of a double click comes as a press, then as the double click.
    click(0);
    // The first click was on row 0, so this double click joins two different rows and must edit
    // neither.
    mouse(QEvent::MouseButtonPress, 1);
    mouse(QEvent::MouseButtonDblClick, 1);
    mouse(QEvent::MouseButtonRelease, 1);
    EXPECT_EQ(editors.edited, Names{});
    // Now both presses fall on row 1, which makes it a true double click there.
    click(1);
    mouse(QEvent::MouseButtonPress, 1);
    mouse(QEvent::MouseButtonDblClick, 1);
    mouse(QEvent::MouseButtonRelease, 1);
    EXPECT_EQ(editors.edited, Names{"b"});
}

// Return and the keypad's Enter on the table edit the topmost selected filter; with nothing
// selected, and in the search field, they edit nothing.
TEST_F(LibraryWindowTest, ReturnOnTheTableEditsTheSelectedFilter) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("a"), LibraryFilter("b"), LibraryFilter("c")});
    window->show();
    // Keys go to the focused widget of the active window, so the test waits until the window is
    // active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    // The first case selects "c" and "b" in that order and expects "b", the upper row. The last
    // one has a selection, so only the focus can keep Return from editing.
    const struct Case {
        const char* what;
        Names selected;
        Qt::Key key;
        bool inTable;
        Names edited;
    } cases[] = {
        {"Return", {"c", "b"}, Qt::Key_Return, true, {"b"}},
        {"Enter", {"c"}, Qt::Key_Enter, true, {"c"}},
        {"nothing selected", {}, Qt::Key_Return, true, {}},
        {"in the search field", {"a"}, Qt::Key_Return, false, {}},
    };
    for (const Case& c : cases) {
        // Passing no names to SetSelectedFilters changes nothing, so the case without a selection
        // needs the old one cleared here.
        table()->clearSelection();
        window->SetSelectedFilters(c.selected);
        editors.edited.clear();
        QWidget* focus =
            c.inTable ? static_cast<QWidget*>(table()) : window->findChild<QLineEdit*>("ef_Search");
        focus->setFocus();
        // The key is sent to the window and not to a widget, so it reaches whatever has the focus,
        // as a typed key would.
        QTest::keyClick(window->windowHandle(), c.key);
        EXPECT_EQ(editors.edited, c.edited) << c.what;
    }
}

// Tab goes across the search field and the category menu above the table, to the table, then
// down the buttons beside it.
TEST_F(LibraryWindowTest, TabReadsTheWindowTopToBottom) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("a"), LibraryFilter("b")});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    // Tab skips disabled buttons, and four of them are disabled until a filter is selected.
    window->SetSelectedFilters({"a"});
    window->findChild<QLineEdit*>("ef_Search")->setFocus();
    EXPECT_EQ(TabRound(*window),
              (QStringList{"ef_Search", "pm_FilterCategory", "lb_FilterList", "pb_New", "pb_Edit",
                           "pb_Duplicate", "pb_Delete", "pb_Import", "pb_Export", "pb_Originals"}));
}

TEST_F(LibraryWindowTest, TheSearchNarrowsByNameInAnyCaseAndDropsWhatItHides) {
    ScriptedDialogs dialogs;
    // The first filter has "lower" only in its second argument, not in its name, so it shows that
    // the search looks at names alone.
    open({LibraryFilter("Upper", "lower"), LibraryFilter("lowercase"), LibraryFilter("x")});
    window->SetSelectedFilters({"x", "lowercase"});
    auto* search = window->findChild<QLineEdit*>("ef_Search");
    search->setText("LOWER");
    EXPECT_EQ(rows(), Names{"lowercase"});
    search->setText("");
    // "x" is listed again but no longer selected, because the search had hidden it; "lowercase"
    // stayed listed and kept its selection.
    EXPECT_EQ(window->GetSelectedFilters(), Names{"lowercase"});
}

TEST_F(LibraryWindowTest, ASecondOpenReusesTheWindowAndCloseWindowEndsIt) {
    ScriptedDialogs dialogs;
    shell.Fill({LibraryFilter("a"), LibraryFilter("b")});
    LibraryWindowServices windows;
    windows.OpenFilterLibrary();
    QPointer<cFilterLibrary> first = windows.GetFilterLibrary();
    ASSERT_TRUE(first);
    first->findChild<QLineEdit*>("ef_Search")->setText("a");
    first->SetSelectedFilter("a");
    windows.OpenFilterLibrary();
    // The second open returns the same window with its selection untouched.
    EXPECT_EQ(windows.GetFilterLibrary(), first.data());
    EXPECT_EQ(first->GetSelectedFilters(), Names{"a"});

    EXPECT_TRUE(first->MenuAction("mCloseWindow", -1));
    // Closing only posts the deletion, and no event loop runs here to carry it out, so the posted
    // event is delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    // The name repeats the key the window uses to store its snapshot; the two must stay the same.
    EXPECT_TRUE(PreferencesExt::GetPreference("FilterLibrarySnapshot").ObjectAs<cWindowSnapshot>());
    windows.OpenFilterLibrary();
    ASSERT_TRUE(windows.GetFilterLibrary());
    // The stored snapshot does not bring the search text back, so a new window starts unfiltered.
    EXPECT_EQ(windows.GetFilterLibrary()->findChild<QLineEdit*>("ef_Search")->text(), "");
}

// The shared menubar's window commands: Minimize minimizes the library's window, and what only a
// document window does is not offered.
TEST_F(LibraryWindowTest, TheWindowMenuMinimizesItAndDocumentCommandsAreOff) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("a")});
    window->show();
    // The rules reach the shared menubar only through this call, so it must come before the items
    // are read.
    window->MenuEnable();
    const cMenuBar& bar = TextEditorMenu::Shared();
    EXPECT_TRUE(bar.Find("mMinimize")->isEnabled());
    EXPECT_FALSE(bar.Find("mMinimizeOthers")->isEnabled());
    EXPECT_FALSE(bar.Find("mRememberEditor")->isEnabled());
    EXPECT_TRUE(window->MenuAction("mMinimize", -1));
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(LibraryWindowTest, AHeadingSortsItsColumnIgnoringCaseAndKeepsTheSelection) {
    ScriptedDialogs dialogs;
    open({LibraryFilter("x", "beta"), LibraryFilter("y", "Alpha"), LibraryFilter("z", "gamma")});
    window->SetSelectedFilter("z");
    QHeaderView* heading = table()->horizontalHeader();
    heading->setSortIndicator(1, Qt::AscendingOrder);
    EXPECT_EQ(rows(), (Names{"y", "x", "z"}));
    heading->setSortIndicator(1, Qt::DescendingOrder);
    EXPECT_EQ(rows(), (Names{"z", "x", "y"}));
    EXPECT_EQ(window->GetSelectedFilters(), Names{"z"});
    // "Beta" and "beta" are equal once case is ignored, and "w" is listed before "x". A
    // case-sensitive descending order would put "beta" first, giving "x" before "w".
    shell.library().AddFilters({LibraryFilter("w", "Beta")});
    EXPECT_EQ(rows(), (Names{"z", "w", "x", "y"})) << "the order holds after a rebuild";
}

// The command table is static, so it can be checked without opening a window.
TEST(FilterLibraryCommands, TheTableNamesItemsOfTheDocumentMenubar) {
    expectRowsOnMenubar(TextEditorMenu::Shared(), commandFacts(cFilterLibrary::CommandTable()),
                        "the Filter Library window");
}
