/*
 * Checks which row is selected after SetList replaces the rows of a popup.
 */
#include "ui/controls/PopupMenuExt.h"

#include <QComboBox>
#include <gtest/gtest.h>

TEST(PopupMenuExt, SetListKeepsTheSelectionByText) {
    const struct Case {
        int selectedBefore; // row of {"a", "b", "c"}, -1 for none
        bool keep;
        QStringList items;
        int selectedAfter;
    } cases[] = {
        {1, true, {"x", "b"}, 1},   {1, true, {"x", "y"}, 0}, {-1, true, {"x", "y"}, 0},
        {1, false, {"x", "b"}, -1}, {1, true, {}, -1},
    };
    // With "b" selected, {"x", "b"} selects row 1, {"x", "y"} falls back to row 0 and an empty
    // list gives -1.
    for (const auto& c : cases) {
        QComboBox popup;
        popup.addItems({"a", "b", "c"});
        popup.setCurrentIndex(c.selectedBefore);
        PopupMenuExt::SetList(popup, c.items, c.keep);
        EXPECT_EQ(popup.count(), c.items.size());
        EXPECT_EQ(popup.currentIndex(), c.selectedAfter) << c.selectedBefore << c.keep;
    }
}
