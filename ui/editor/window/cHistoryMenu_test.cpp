/*
 * Drives the History menu against a document window and compares its entries by text, check mark
 * and enabled state. One test covers the order, repeated rebuilds and choosing an entry, the other
 * a window in the middle of a task.
 */
#include "common/Universals.h"
#include "ui/editor/document/DocumentTestSupport.h"

#include "app/application/PreferencesExt.h"
#include "ui/editor/window/cHistoryMenu.h"
#include "ui/editor/window/cHistoryMenuItem.h"

#include <QApplication>

namespace {

struct Entry {
    std::string text;
    bool checked;
    bool enabled;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> entriesOf(cHistoryMenu& menu) {
    std::vector<Entry> entries;
    for (QAction* action : menu.actions())
        if (auto* item = qobject_cast<cHistoryMenuItem*>(action))
            entries.push_back({item->text().toStdString(), item->isChecked(), item->isEnabled()});
    return entries;
}

} // namespace

TEST_F(DocumentTest, HistoryEntriesInBothOrdersWithTheCurrentPointChecked) {
    // The window has to be showing and active, because the menu finds its history through
    // FrontWindow.
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 1, "P2");
    apply(std::make_shared<UpperCaseFilter>(), 1, 2, "P3");
    // The three points hold abc, Abc and ABc; the undo makes P2 current and leaves P3 ahead of it.
    undo();
    cHistoryMenu menu;
    struct Case {
        bool invert;
        std::vector<Entry> entries;
    };
    for (const Case& c :
         {Case{false, {{"Original", false, true}, {"P2", true, true}, {"P3", false, true}}},
          Case{true, {{"P3", false, true}, {"P2", true, true}, {"Original", false, true}}}}) {
        PreferencesExt::SetPreference("InvertHistory", c.invert);
        menu.RefreshItems();
        // The second refresh has to replace the entries of the first, not add to them.
        menu.RefreshItems();
        EXPECT_EQ(entriesOf(menu), c.entries);
        std::vector<std::string> names;
        window->hmGetHistoryNames(names);
        // The names stay oldest first whatever the preference says; only the menu's order turns.
        EXPECT_EQ(names, (std::vector<std::string>{"Original", "P2", "P3"}));
    }
    // Choosing an entry (newest first now) moves the document to its point; the current one
    // changes nothing.
    qobject_cast<cHistoryMenuItem*>(menu.actions()[0])->trigger();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "ABc");
    menu.RefreshItems();
    qobject_cast<cHistoryMenuItem*>(menu.actions()[0])->trigger();
    EXPECT_FALSE(window->GetIsBusy());
    qobject_cast<cHistoryMenuItem*>(menu.actions()[2])->trigger();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "abc");
}

TEST_F(DocumentTest, WhileBusyTheEntriesAreDisabledAndAChoiceChangesNothing) {
    window->show();
    QApplication::setActiveWindow(window.get());
    open("abcdefghij");
    cHistoryMenu menu;
    ASSERT_TRUE(
        FilterTestTask::Post(window->GetDocument(), std::make_shared<UpperCaseFilter>(1), 0, 10));
    // One turn starts the task without finishing it, which the next assertion confirms before the
    // rest relies on it.
    Universals::Yield();
    ASSERT_TRUE(window->GetIsBusy());
    menu.RefreshItems();
    EXPECT_EQ(entriesOf(menu),
              (std::vector<Entry>{{"Original", false, false}, {"Filter", true, false}}));
    // Goes to the window directly, past the disabled entries, so the window itself has to refuse
    // the move.
    window->hmSetHistoryPoint(window->GetHistory()[0]->UUID);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(text(), "ABCDEFGHIJ");
    // The entries were built while the window was busy and stay disabled until Enable or a
    // rebuild.
    menu.Enable(true);
    EXPECT_EQ(entriesOf(menu),
              (std::vector<Entry>{{"Original", false, true}, {"Filter", true, true}}));
}
