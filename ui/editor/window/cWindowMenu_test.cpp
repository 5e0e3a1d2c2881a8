/*
 * Checks the Window menu against real document windows. The fixture puts two fixed actions into a
 * menu and shows windows under given titles; the tests then start a rebuild by emitting the menu's
 * signal and compare captions and check marks, or run an entry's action directly. A pointer to an
 * entry is good only until the next rebuild, which deletes it.
 */
#include "ui/editor/window/cWindowMenu.h"

#include "ui/desktop/WindowTracker.h"
#include "ui/editor/document/DocumentTestSupport.h"
#include "ui/editor/window/cWindowMenuItem.h"
#include "ui/interfaces/iWMWindow.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// A window that asks to stay out of the Window menu.
class UnlistedWindow : public QWidget, public iWMWindow {
public:
    std::string GetUUID() override { return "unlisted"; }
    std::unique_ptr<cWindowMenuItem> wmGetItem() override {
        auto item = std::make_unique<cWindowMenuItem>(QStringLiteral("Unlisted"));
        item->UUID = GetUUID();
        return item;
    }
    // The menu asks this before it asks for an item, so "Unlisted" must not turn up among the
    // entries.
    bool wmDisplayItem() override { return false; }
};

// An entry's caption and whether it carries the check mark.
using Entry = std::pair<std::string, bool>;

// The menu's entries as it shows them after an enabling pass.
std::vector<Entry> entriesAfterShowing(cWindowMenu& menu) {
    // Emitting the signal runs the connected handler at once, so the menu is rebuilt without being
    // opened on the screen.
    emit menu.aboutToShow();
    std::vector<Entry> entries;
    for (QAction* action : menu.actions())
        entries.emplace_back(action->text().toStdString(), action->isChecked());
    return entries;
}

// Null when no action has that text, and also when the action found is a fixed one, since the cast
// then fails.
cWindowMenuItem* entryTitled(cWindowMenu& menu, const QString& title) {
    for (QAction* action : menu.actions())
        if (action->text() == title)
            return qobject_cast<cWindowMenuItem*>(action);
    return nullptr;
}

class WindowMenuTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The fixed actions go in before the first rebuild, which appends behind them. The
        // separator later appears in the results as an entry with an empty caption.
        menu.addAction(QStringLiteral("Minimize"));
        menu.addSeparator();
    }
    // Document windows shown in the order given, so the last is in front.
    void showTitled(const std::vector<QString>& titles) {
        // A window takes its own title when it opens, so the test's title comes after.
        window->show();
        // The list must hold at least one title. The first goes to the fixture's window and
        // titles[i] to others[i - 1]: with "Beta", "Alpha", "Gamma", others[0] is "Alpha".
        window->setWindowTitle(titles.front());
        for (size_t i = 1; i < titles.size(); ++i) {
            others.push_back(std::make_unique<cTextFileEditor>());
            others.back()->show();
            others.back()->setWindowTitle(titles[i]);
        }
    }
    void TearDown() override {
        // Tests that destroy a window early leave a null pointer in its place.
        for (auto& other : others)
            if (other)
                other->close();
        DocumentTest::TearDown();
    }
    cWindowMenu menu;
    std::vector<std::unique_ptr<cTextFileEditor>> others;
};

} // namespace

TEST_F(WindowMenuTest, ListsTheWindowsByTitleBehindTheFixedItemsWithTheFrontOneChecked) {
    UnlistedWindow unlisted;
    unlisted.show();
    showTitled({"Beta", "Alpha", "Gamma"});
    EXPECT_EQ(menu.title(), "Window");
    EXPECT_EQ(
        entriesAfterShowing(menu),
        (std::vector<Entry>{
            {"Minimize", false}, {"", false}, {"Alpha", false}, {"Beta", false}, {"Gamma", true}}));
}

TEST_F(WindowMenuTest, WithNoEditorWindowOnlyTheFixedItemsStay) {
    window->close();
    window.reset();
    EXPECT_EQ(entriesAfterShowing(menu), (std::vector<Entry>{{"Minimize", false}, {"", false}}));
}

TEST_F(WindowMenuTest, EachPassTakesTheCurrentTitlesAndWindows) {
    showTitled({"Beta", "Alpha", "Gamma"});
    entriesAfterShowing(menu);
    // Index 0 is "Alpha", so "Gamma" stays in front and keeps its check mark.
    others[0]->close();
    others[0].reset();
    // A single "&" in an action's text marks a shortcut letter, so the entry has to carry it
    // doubled.
    window->setWindowTitle("Zeta & Co");
    EXPECT_EQ(entriesAfterShowing(menu),
              (std::vector<Entry>{
                  {"Minimize", false}, {"", false}, {"Gamma", true}, {"Zeta && Co", false}}));
}

TEST_F(WindowMenuTest, AnEntryBringsItsOwnWindowForwardEvenAmongLikeTitles) {
    showTitled({"Same", "Same", "Other"});
    // A hidden window is still listed, and its entry has to make it visible again.
    window->hide();
    entriesAfterShowing(menu);
    std::vector<cWindowMenuItem*> same;
    for (QAction* action : menu.actions())
        if (action->text() == "Same")
            same.push_back(qobject_cast<cWindowMenuItem*>(action));
    ASSERT_EQ(same.size(), 2u);
    for (cWindowMenuItem* item : same) {
        ASSERT_TRUE(item->Event_Action());
        // Queued window events are handled before the order of the windows is read.
        QCoreApplication::processEvents();
        QWidget* front = WindowTracker::Windows().front();
        EXPECT_EQ(dynamic_cast<iWMWindow*>(front)->GetUUID(), item->UUID);
        EXPECT_TRUE(front->isVisible());
    }
}

TEST_F(WindowMenuTest, TheEntryOfAClosedWindowIsNotHandled) {
    showTitled({"Alpha", "Beta"});
    entriesAfterShowing(menu);
    cWindowMenuItem* beta = entryTitled(menu, "Beta");
    ASSERT_TRUE(beta);
    // No rebuild follows the closing, so the pointer stays good while its identifier no longer
    // matches an open window.
    others[0]->close();
    others[0].reset();
    EXPECT_FALSE(beta->Event_Action());
    EXPECT_TRUE(entryTitled(menu, "Alpha")->Event_Action());
}
