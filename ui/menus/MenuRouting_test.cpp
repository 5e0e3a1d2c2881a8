/*
 * Checks how a menu command finds its handler and how items are enabled before they can be chosen.
 * A RoutedWindow stands for the active window: its handles set decides what MenuAction answers,
 * its enables set decides what MenuEnable turns on, and it records the calls it gets. The tests
 * share the one TextEditorMenu, so an item's enabled state outlives a test, and a test that
 * depends on it runs a pass of its own first.
 */
#include "ui/menus/MenuRouting.h"

#include "app/application/InstalledVorlane.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Ctrl+S reaches the window as a user's keystroke would, through the shortcut matching.
void pressSave(RoutedWindow& window) {
    // The key goes to the central widget, so giveFocusWidget has to run before this.
    QTest::keyClick(window.centralWidget(), Qt::Key_S, Qt::ControlModifier);
}

void giveFocusWidget(RoutedWindow& window) {
    auto* body = new QWidget;
    body->setFocusPolicy(Qt::StrongFocus);
    // The window takes ownership of the widget here, so nothing else deletes it.
    window.setCentralWidget(body);
    body->setFocus();
}

} // namespace

TEST(MenuRouting, ACommandGoesToTheWindowThenToTheApplication) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    struct Case {
        const char* label;
        bool windowActive;
        std::set<std::string> handles;
        const char* item;
        int32_t index;
        std::vector<std::string> windowCalls;
        bool appRan; // "Auto Save On?" flips the application's switch
        bool handled;
    };
    // The unhandled "mSave" marks the end of the route: the window is asked, answers false, the
    // application has no handler either, and Dispatch returns false. With "mAutoSave" the same
    // answer from the window lets the application flip its switch.
    const std::vector<Case> cases = {
        {"window handles it", true, {"mAutoSave"}, "mAutoSave", -1, {"mAutoSave -1"}, false, true},
        {"window answers false", true, {}, "mAutoSave", -1, {"mAutoSave -1"}, true, true},
        {"no active window", false, {"mAutoSave"}, "mAutoSave", -1, {}, true, true},
        {"window only", true, {"mSave"}, "mSave", -1, {"mSave -1"}, false, true},
        {"nobody handles it", true, {}, "mSave", -1, {"mSave -1"}, false, false},
        {"item of an array",
         true,
         {"mEditFilters"},
         "mEditFilters",
         1,
         {"mEditFilters 1"},
         false,
         true},
    };
    for (const Case& c : cases) {
        // Application and window are new for each case, as the expectations count on GetAutoSave
        // starting false and on an empty record of actions.
        InstalledVorlane app;
        RoutedWindow window(bar);
        window.handles = c.handles;
        // The inactive case still lists "mAutoSave" in handles, so a window asked by mistake would
        // show up in actions.
        if (c.windowActive) {
            ASSERT_TRUE(activate(window)) << c.label;
        }
        EXPECT_EQ(MenuRouting::Dispatch(c.item, c.index), c.handled) << c.label;
        EXPECT_EQ(window.actions, c.windowCalls) << c.label;
        EXPECT_EQ(app.GetAutoSave(), c.appRan) << c.label;
    }
}

TEST(MenuRouting, ChoosingAnItemRoutesItByName) {
    InstalledVorlane app;
    TextEditorMenu& bar = TextEditorMenu::Shared();
    RoutedWindow window(bar);
    window.handles = {"mSave"};
    window.enables = {"mSave", "mEditFilters"};
    ASSERT_TRUE(activate(window));
    // The pass has to come first: trigger() does nothing on an action that was disabled with
    // setEnabled(false), and "mSave" is off until the window enables it.
    MenuRouting::EnableMenuItems(bar);
    bar.Item("mSave").trigger();
    bar.Item("mEditFilters").trigger();
    // The index comes from the item's row: "mEditFilters" carries 1, while a plain command such as
    // "mSave" arrives with -1.
    EXPECT_EQ(window.actions, (std::vector<std::string>{"mSave -1", "mEditFilters 1"}));
}

TEST(MenuRouting, EachPassStartsWithAutoEnableOffItemsDisabled) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    RoutedWindow window(bar);
    ASSERT_TRUE(activate(window));
    window.enables = {"mSave", "mUndo"};
    MenuRouting::EnableMenuItems(bar);
    EXPECT_TRUE(bar.Item("mSave").isEnabled());
    EXPECT_TRUE(bar.Item("mUndo").isEnabled());
    // A window with no enabling of its own, as the Filter Library window.
    window.enables.clear();
    // The second pass has to switch off what the first one enabled, since the window now enables
    // nothing.
    MenuRouting::EnableMenuItems(bar);
    for (const char* item : {"mSave", "mUndo", "mFindNext", "HistoryMenu", "mShiftCommon"})
        EXPECT_FALSE(bar.Item(item).isEnabled()) << item;
    // "FileMenu" is off in its own row yet stays enabled, because the pass leaves the menus of the
    // menubar itself alone.
    for (const char* item : {"mNewEditor", "mOpenFile", "mSaveAll", "mOpenRecent", "FileMenu"})
        EXPECT_TRUE(bar.Item(item).isEnabled()) << item;
}

TEST(MenuRouting, OpeningAMenuRunsThePass) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    RoutedWindow window(bar);
    window.enables = {"mSave"};
    ASSERT_TRUE(activate(window));
    QMenu* file = bar.Submenu("FileMenu");
    // popup() returns at once, unlike exec(), so the checks run while the menu is open. The count
    // of exactly 1 also shows that activating the window ran no pass.
    file->popup(window.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(window.passes, 1);
    EXPECT_TRUE(bar.Item("mSave").isEnabled());
    file->hide();
}

TEST(MenuRouting, AShortcutFollowsTheStateWithoutAMenuOpened) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    RoutedWindow window(bar);
    giveFocusWidget(window);
    window.handles = {"mSave"};
    ASSERT_TRUE(activate(window));
    // Enabled by an earlier pass, then the window's state changes: the shortcut's pass sees it.
    window.enables = {"mSave"};
    MenuRouting::EnableMenuItems(bar);
    window.enables.clear();
    pressSave(window);
    EXPECT_TRUE(window.actions.empty());
    EXPECT_FALSE(bar.Item("mSave").isEnabled());

    // The item is disabled at this point, and Qt does not fire the shortcut of a disabled action.
    // The press can therefore reach the window only if a pass runs before the key is matched.
    window.enables = {"mSave"};
    const int passes = window.passes;
    pressSave(window);
    EXPECT_EQ(window.actions, std::vector<std::string>{"mSave -1"});
    EXPECT_GT(window.passes, passes);

    // Plain typing runs no pass.
    const int typed = window.passes;
    QTest::keyClick(window.centralWidget(), Qt::Key_S);
    EXPECT_EQ(window.passes, typed);
}

// The keys Linux programs use work beside the menubar's own, which the menus still show; a key
// press reaches the item through the shortcut matching as a user's would.
TEST(MenuRouting, TheDesktopsStandardKeysChooseTheirItemsToo) {
    TextEditorMenu& bar = TextEditorMenu::Shared();
    struct Case {
        const char* item;
        const char* shown;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"mRedo", "Ctrl+Y", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {"mFindNext", "Ctrl+G", Qt::Key_F3, Qt::NoModifier},
        {"mFindPrevious", "Ctrl+Alt+G", Qt::Key_F3, Qt::ShiftModifier},
    };
    RoutedWindow window(bar);
    giveFocusWidget(window);
    ASSERT_TRUE(activate(window));
    for (const Case& c : cases) {
        window.handles = {c.item};
        window.enables = {c.item};
        window.actions.clear();
        // shortcut() returns the first key of the item's list, the one the menu shows, so the
        // second key must come after it.
        EXPECT_EQ(bar.Item(c.item).shortcut(), QKeySequence(c.shown)) << c.item;
        QTest::keyClick(window.centralWidget(), c.key, c.modifiers);
        EXPECT_EQ(window.actions, std::vector<std::string>{std::string(c.item) + " -1"}) << c.item;
    }
    // The quit item quits on Ctrl+Q too; its menu shows its own key.
    const QList<QKeySequence> quitKeys{QKeySequence("Ctrl+E"), QKeySequence("Ctrl+Q")};
    // Comparing the list checks both keys and their order without triggering the item.
    EXPECT_EQ(bar.Item("mExit").shortcuts(), quitKeys);
}
