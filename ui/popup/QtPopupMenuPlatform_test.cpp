/*
 * Opens menu trees through HCMenu against real Qt menus and checks both what shows and what is
 * answered. Open blocks in a modal run, so each test first queues its checks with whenShown; they
 * act on the visible menu and end the run with a key press. The fixture puts its own platform in
 * the shared slot and empties it afterwards.
 */
#include "ui/popup/HCMenu.h"
#include "ui/popup/PopupMenuTestSupport.h"
#include "ui/popup/QtPopupMenuPlatform.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs check on the menu that shows once the modal run has begun.
void whenShown(std::function<void(QMenu&)> check) {
    // A zero timer fires only once an event loop runs, here the menu's own, so this is called
    // before Open.
    QTimer::singleShot(0, [check] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        check(*shown);
    });
}

void choose(QMenu& menu, QAction* entry) {
    menu.setActiveAction(entry);
    QTest::keyClick(&menu, Qt::Key_Return);
}

class QtPopupMenu : public ::testing::Test {
protected:
    void SetUp() override { PopupMenuPlatform::Slot.Install(&platform_); }
    void TearDown() override { PopupMenuPlatform::Slot.Reset(); }

private:
    QtPopupMenuPlatform platform_;
};

} // namespace

TEST_F(QtPopupMenu, BuildsOneQtMenuPerMenuWithTheItemsLookAndTheHelpItemLast) {
    auto root = MenuOf({"Plain", "Styled", "Checked", "Face", "Disabled", "More", "A & B"});
    root->Items[1]->Style = "bold italic underline outline";
    root->Items[2]->Checked = true;
    root->Items[3]->Font = "Serif";
    root->Items[4]->Enabled = false;
    Attach(*root, 5, MenuOf({"Inner"}));
    root->UseHelp = true;
    root->HelpString = "Assist";
    whenShown([](QMenu& menu) {
        const QList<QAction*> entries = menu.actions();
        // Seven items, then the separator and the help item: 7 + 2 = 9.
        ASSERT_EQ(entries.size(), 9);
        EXPECT_FALSE(entries[0]->font().bold());
        EXPECT_TRUE(entries[1]->font().bold());
        EXPECT_TRUE(entries[1]->font().italic());
        EXPECT_TRUE(entries[1]->font().underline());
        EXPECT_TRUE(entries[2]->isCheckable() && entries[2]->isChecked());
        EXPECT_FALSE(entries[0]->isChecked());
        EXPECT_EQ(entries[3]->font().family(), "Serif");
        EXPECT_FALSE(entries[4]->isEnabled());
        ASSERT_NE(entries[5]->menu(), nullptr);
        ASSERT_EQ(entries[5]->menu()->actions().size(), 1);
        EXPECT_EQ(entries[5]->menu()->actions()[0]->text(), "Inner");
        // Qt reads a single ampersand as a shortcut marker, so a literal one is doubled.
        EXPECT_EQ(entries[6]->text(), "A && B");
        EXPECT_TRUE(entries[7]->isSeparator());
        EXPECT_EQ(entries[8]->text(), "Assist");
        choose(menu, entries[2]);
    });
    HCMenu* chosen = root->Open(100, 100);
    ASSERT_EQ(chosen, root.get());
    // SelectedItem counts from 0, unlike the platform's item numbers: the third entry answers 2.
    EXPECT_EQ(chosen->SelectedItem, 2);

    // Without a mark column a checked item shows no check.
    root->SpaceForMark = false;
    whenShown([](QMenu& menu) {
        EXPECT_FALSE(menu.actions()[2]->isChecked());
        choose(menu, menu.actions().last());
    });
    ASSERT_EQ(root->Open(100, 100), root.get());
    // The help item answers the root too, with -1 in place of an index.
    EXPECT_EQ(root->SelectedItem, -1);
}

TEST_F(QtPopupMenu, PlacesTheSelectedItemUnderThePointAndAnswersNothingWhenDismissed) {
    auto root = MenuOf({"One", "Two", "Three"});
    root->SelectedItem = 1;
    const QPoint point(300, 300);
    whenShown([point](QMenu& menu) {
        QAction* two = menu.actions().at(1);
        // actionGeometry is relative to the menu, so it is shifted by the menu's screen position
        // before the comparison.
        EXPECT_TRUE(menu.actionGeometry(two).translated(menu.pos()).contains(point));
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_EQ(root->Open(point.x(), point.y()), nullptr);
    EXPECT_EQ(root->SelectedItem, 1);
}

TEST_F(QtPopupMenu, AnswersTheSubmenuThatHoldsTheChosenItem) {
    auto root = MenuOf({"One", "More"});
    auto sub = MenuOf({"Hidden", "Inner", "Last"});
    sub->Items[0]->Visible = false;
    Attach(*root, 1, sub);
    whenShown([](QMenu& menu) {
        menu.setActiveAction(menu.actions()[1]);
        QTest::keyClick(&menu, Qt::Key_Right);
        // The Right key opens the submenu as the active popup, so a second queued check finds it
        // instead of the root.
        whenShown([](QMenu& submenu) {
            ASSERT_EQ(submenu.actions().size(), 2);
            choose(submenu, submenu.actions()[1]);
        });
    });
    HCMenu* chosen = root->Open(100, 100);
    ASSERT_EQ(chosen, sub.get());
    // The hidden item has no entry but keeps its index: entry 1 is "Last", which is Items[2].
    EXPECT_EQ(chosen->SelectedItem, 2);
}
