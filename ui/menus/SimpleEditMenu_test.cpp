/*
 * Holds the shared Edit menubar to a table of expected rows and checks that two windows show the
 * same actions.
 */
#include "ui/menus/SimpleEditMenu.h"

#include "ui/menus/MenusTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The text opens with a line break; splitRows drops the empty line it makes.
constexpr const char* kTable = R"(
|EditMenu|&Edit||sub|on
EditMenu|EditCut|Cu&t|Ctrl+X|cmd|on
EditMenu|EditCopy|&Copy|Ctrl+C|cmd|on
EditMenu|EditPaste|&Paste|Ctrl+V|cmd|on
EditMenu|EditClear|C&lear||cmd|on
EditMenu|UntitledMenu1|-||sep|
EditMenu|EditSelectAll|&Select All|Ctrl+A|cmd|on
EditMenu|UntitledMenu0|-||sep|
EditMenu|mEditCodes|&Edit String Codes...||cmd|on
)";

} // namespace

TEST(SimpleEditMenu, OneEditMenuOfEightEntries) {
    SimpleEditMenu& bar = SimpleEditMenu::Shared();
    EXPECT_EQ(&bar, &SimpleEditMenu::Shared());
    EXPECT_EQ(tableRows(bar), splitRows(kTable));
    ASSERT_EQ(bar.Menus().size(), 1u);
    // The table's nine rows less the one for "EditMenu" itself.
    EXPECT_EQ(bar.Menus().front()->actions().size(), 8);
    RoutedWindow first(bar);
    RoutedWindow second(bar);
    EXPECT_EQ(first.menuBar()->actions(), second.menuBar()->actions());
}
