/*
 * Checks the batch menubar's rows against a table, then the enabling of Stop Filtering, which can
 * come from the active window or from the application's rules. The menubar is shared between the
 * tests, so each runs a pass before it reads an item.
 */
#include "ui/menus/BatchEditorMenu.h"

#include "app/application/InstalledVorlane.h"
#include "filters/model/FilterStopSwitch.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/MenusTestSupport.h"
#include "ui/menus/TextEditorMenu.h"

#include <gtest/gtest.h>

namespace {

// Columns are parent, name, caption, shortcut, kind and initial state. Captions carry the access
// letters they were given: "Filter" becomes "F&ilter" because "&File" already holds F and i is the
// next free letter.
constexpr const char* kTable = R"(
|BatchFileMenu|&File||sub|on
BatchFileMenu|mCloseWindow|&Close|Ctrl+W|cmd|on
BatchFileMenu|UntitledMenu1|-||sep|
BatchFileMenu|mExit|E&xit|Ctrl+E|quit|on
|BatchFilterMenu|F&ilter||sub|on
BatchFilterMenu|mEditFilters|&Edit Filters...||cmd|on
BatchFilterMenu|UntitledMenu0|-||sep|
BatchFilterMenu|mStopFiltering|&Stop Filtering|Ctrl+.|cmd|off
)";

} // namespace

TEST(BatchEditorMenu, ItemsFollowTheTable) {
    BatchEditorMenu& bar = BatchEditorMenu::Shared();
    EXPECT_EQ(&bar, &BatchEditorMenu::Shared());
    EXPECT_EQ(tableRows(bar), splitRows(kTable));
    // Its own items, of the same names as the document menubar's.
    EXPECT_NE(&bar.Item("mExit"), &TextEditorMenu::Shared().Item("mExit"));
    EXPECT_EQ(TextEditorMenu::Shared().Item("mExit").text(), "E&xit");
}

TEST(BatchEditorMenu, StopFilteringFollowsTheWindowsEnabling) {
    BatchEditorMenu& bar = BatchEditorMenu::Shared();
    RoutedWindow window(bar);
    // The pass asks the active window for its enabling, so without activation the window's set
    // would have no effect.
    ASSERT_TRUE(activate(window));
    // The last case repeats the first to show that a pass resets the item instead of leaving it
    // enabled from the case before.
    const struct Case {
        std::set<std::string> enables;
        bool stopEnabled;
    } cases[] = {{{}, false}, {{"mStopFiltering"}, true}, {{}, false}};
    for (const Case& c : cases) {
        window.enables = c.enables;
        MenuRouting::EnableMenuItems(bar);
        EXPECT_EQ(bar.Item("mStopFiltering").isEnabled(), c.stopEnabled);
        EXPECT_TRUE(bar.Item("mCloseWindow").isEnabled());
        EXPECT_TRUE(bar.Item("mEditFilters").isEnabled());
    }
}

// Stop Filtering stops a run no window owns when the window runs none, so it is enabled then too.
TEST(BatchEditorMenu, StopFilteringIsEnabledWhileARunNoWindowOwnsGoesOn) {
    // A pass applies the application's rules only when there is an application; the window here
    // enables nothing itself.
    InstalledVorlane app;
    BatchEditorMenu& bar = BatchEditorMenu::Shared();
    RoutedWindow window(bar);
    ASSERT_TRUE(activate(window));
    MenuRouting::EnableMenuItems(bar);
    EXPECT_FALSE(bar.Item("mStopFiltering").isEnabled());
    {
        // Counts as a run for as long as it lives. The end of the block destroys it, and the next
        // pass has to disable the item again.
        FilterStopSwitch clipboard;
        MenuRouting::EnableMenuItems(bar);
        EXPECT_TRUE(bar.Item("mStopFiltering").isEnabled());
    }
    MenuRouting::EnableMenuItems(bar);
    EXPECT_FALSE(bar.Item("mStopFiltering").isEnabled());
}
