/*
 * Exercises the list operations on real ListBox widgets, along with the row moving and sorting of
 * ListBox itself. The fill helper makes a one-column list with multiple selection and selected
 * reads back the chosen row indexes. Tests that need single selection or several columns set up
 * their list themselves. Contents are compared as table text or as the texts of column 0.
 */
#include "ui/lists/ListBoxExt.h"

#include "ui/lists/ListBox.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// A multiple-selection list of the rows, one column.
void fill(ListBox& list, const QStringList& rows) {
    // A new ListBox has single selection, which would keep only the last of several selected rows.
    list.SetMultipleSelection(true);
    list.setColumnCount(1);
    ListBoxExt::AddRows(list, rows);
}

std::vector<int32_t> selected(const ListBox& list) {
    return ListBoxExt::GetSelectedIndexes(list);
}

} // namespace

TEST(ListBoxExt, TableTextRoundTrips) {
    struct Case {
        const char* set;
        int columns;
        int rows;
        const char* got;
    } cases[] = {
        {"a\tb\rc\td", 2, 2, "a\tb\rc\td"},
        {"x\ty\rz", 2, 2, "x\ty\rz\t"},        // a short row gets empty cells
        {"a\tb\r", 2, 2, "a\tb\r\t"},          // a trailing CR gives an empty last row
        {"a\tb\rc\td\te", 2, 2, "a\tb\rc\td"}, // cells past the first row's count drop
        {"only", 1, 1, "only"},
        {"\rb", 1, 2, "\rb"}, // an empty first row gives one column
    };
    for (const auto& c : cases) {
        // Each case gets a new list, so no columns or rows are left over from the case before.
        ListBox list;
        ListBoxExt::SetValue(list, QString::fromUtf8(c.set));
        EXPECT_EQ(list.columnCount(), c.columns) << c.set;
        EXPECT_EQ(list.rowCount(), c.rows) << c.set;
        EXPECT_EQ(ListBoxExt::GetValue(list), QString::fromUtf8(c.got)) << c.set;
    }
}

TEST(ListBoxExt, EmptyTableTextKeepsTheRowsAndAnEmptyListGivesEmptyText) {
    ListBox list;
    // A new list has no columns, so this takes the early return of GetTableAsString.
    EXPECT_EQ(ListBoxExt::GetValue(list), "");
    ListBoxExt::SetValue(list, "a\tb");
    ListBoxExt::SetValue(list, "");
    EXPECT_EQ(ListBoxExt::GetValue(list), "a\tb");
    // The delimiters are not stored in the cells, so the same cells can be written out with
    // others.
    EXPECT_EQ(ListBoxExt::GetTableAsString(list, ";", ","), "a,b");
}

TEST(ListBoxExt, SelectingByTextsAndIndexes) {
    ListBox list;
    fill(list, {"a", "b", "a"});
    ListBoxExt::SetSelected(list, QString("a"));
    EXPECT_EQ(selected(list), (std::vector<int32_t>{0, 2})) << "every row bearing the text";
    EXPECT_EQ(ListBoxExt::GetSelected(list), (QStringList{"a", "a"}));
    // A text that no row bears still clears the earlier selection of rows 0 and 2.
    ListBoxExt::SetSelected(list, QString("zz"));
    EXPECT_TRUE(selected(list).empty());
    ListBoxExt::SetSelected(list, QStringList{"b"});
    ListBoxExt::SetSelected(list, QString());
    EXPECT_EQ(ListBoxExt::ListIndex(list), -1);
    EXPECT_EQ(ListBoxExt::GetSelectedItem(list), "");
    // Index 9 lies past the three rows and is passed over, leaving row 1.
    ListBoxExt::SetSelectedIndexes(list, {1, 9});
    EXPECT_EQ(selected(list), (std::vector<int32_t>{1}));
    EXPECT_TRUE(ListBoxExt::HasSelection(list));
    EXPECT_EQ(ListBoxExt::GetSelectedItem(list), "b");
    ListBoxExt::SelectAll(list);
    EXPECT_EQ(ListBoxExt::SelectedCount(list), 3);
}

TEST(ListBoxExt, SetItemsKeepsTheSelectionByText) {
    struct Case {
        QStringList before;
        QStringList after;
        bool keep;
        std::vector<int32_t> selectedAfter;
    } cases[] = {
        {{"b"}, {"a", "b", "c", "b"}, true, {1, 3}},
        {{}, {"a", "b"}, true, {}},
        {{"b"}, {"a", "b"}, false, {}},
    };
    for (const auto& c : cases) {
        ListBox list;
        fill(list, {"a", "b"});
        // The list starts as "a", "b". In the first case "b" selects row 1, and after the refill
        // both rows bearing "b", 1 and 3, are selected. In the last case "b" is still there, but
        // keep is false, so nothing is.
        ListBoxExt::SetSelected(list, c.before);
        ListBoxExt::SetItems(list, c.after, c.keep);
        EXPECT_EQ(ListBoxExt::GetItemsByColumn(list, 0), c.after);
        EXPECT_EQ(selected(list), c.selectedAfter);
    }
}

TEST(ListBoxExt, RemoveSelectedWalksBackwardsOrTakesTheSingleRow) {
    ListBox multiple;
    fill(multiple, {"0", "1", "2", "3", "4"});
    // The backward walk removes row 3 first, which leaves row 1 at its index.
    ListBoxExt::SetSelectedIndexes(multiple, {1, 3});
    ListBoxExt::RemoveSelected(multiple);
    EXPECT_EQ(ListBoxExt::GetItemsByColumn(multiple, 0), (QStringList{"0", "2", "4"}));

    ListBox single;
    // The selection mode stays single here, so RemoveSelected takes its other branch and relies on
    // ListIndex, which gives -1 at first.
    single.setColumnCount(1);
    ListBoxExt::AddRows(single, {"0", "1"});
    ListBoxExt::RemoveSelected(single);
    EXPECT_EQ(single.rowCount(), 2) << "nothing selected";
    ListBoxExt::SetSelectedIndexes(single, {1});
    ListBoxExt::RemoveSelected(single);
    EXPECT_EQ(ListBoxExt::GetItemsByColumn(single, 0), QStringList{"0"});
}

TEST(ListBoxExt, FindRowBeginningAndColumns) {
    ListBox list;
    EXPECT_EQ(ListBoxExt::FindRowBeginning(list, "ab", 0), -1);
    fill(list, {"xab", "abc", "ABD"});
    // Row 0 holds "ab" too, but not at its beginning, so the search goes on to row 1.
    EXPECT_EQ(ListBoxExt::FindRowBeginning(list, "ab", 0), 1);
    EXPECT_EQ(ListBoxExt::FindRowBeginning(list, "abd", 0), 2) << "case is ignored";
    EXPECT_EQ(ListBoxExt::FindRowBeginning(list, "", 0), -1);
    // The list has only column 0, so asking for column 1 gives no texts at all, not three empty
    // ones.
    EXPECT_TRUE(ListBoxExt::GetItemsByColumn(list, 1).isEmpty());
}

TEST(ListBoxExt, ScrollingToTheSelection) {
    ListBox list;
    // The list must be too low for its sixteen rows, or there would be nothing to scroll. Rows 9
    // to 15 also have to fill the view for row 9 to reach the top.
    list.resize(200, 100);
    fill(list, QString("a b c d e f g h i j k l m n o p").split(' '));
    list.show();
    ListBoxExt::SetScrollPosition(list, 3);
    ListBoxExt::ScrollToSelection(list);
    EXPECT_EQ(ListBoxExt::ScrollPosition(list), 3) << "no selection: unchanged";
    ListBoxExt::SetSelectedIndexes(list, {9});
    ListBoxExt::ScrollToSelection(list);
    EXPECT_EQ(ListBoxExt::ScrollPosition(list), 9);
}

TEST(ListBoxExt, SortingOffStopsHeadingSorts) {
    ListBox list;
    fill(list, {"b", "a"});
    // Setting the indicator stands in for a heading click. It moves no rows by itself, as Qt's own
    // sorting is off, so Sort has to be called.
    list.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    list.Sort();
    EXPECT_EQ(ListBoxExt::GetItemsByColumn(list, 0), (QStringList{"a", "b"}));
    // This brings back the unsorted order; the indicator is still set, but filling does not sort.
    // After SortingOff the call to Sort has to leave "b" first.
    ListBoxExt::SetValue(list, "b\ra");
    ListBoxExt::SortingOff(list);
    list.Sort();
    EXPECT_EQ(ListBoxExt::GetItemsByColumn(list, 0), (QStringList{"b", "a"}));
}

TEST(ListBox, MovingARowKeepsItsCellsAndSelection) {
    ListBox list;
    ListBoxExt::SetValue(list, "a\t1\rb\t2\rc\t3");
    list.SetMultipleSelection(true);
    ListBoxExt::SetSelectedIndexes(list, {0});
    // Position 3 is the row count, so the row is appended. Once it is taken out, its new index is
    // 2, where the selection is then expected.
    list.MoveRow(0, 3);
    EXPECT_EQ(ListBoxExt::GetValue(list), "b\t2\rc\t3\ra\t1");
    EXPECT_EQ(selected(list), (std::vector<int32_t>{2}));
    // Moving up needs no index correction and restores the first order, both columns included.
    list.MoveRow(2, 0);
    EXPECT_EQ(ListBoxExt::GetValue(list), "a\t1\rb\t2\rc\t3");
}
