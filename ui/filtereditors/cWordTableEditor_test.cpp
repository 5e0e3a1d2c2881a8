/*
 * Drives the word table editor through its own fields, buttons and table, then compares the
 * filter's pairs with what the user would expect. Each test hands the filter to Edit with a lambda
 * that plays the user and ends by clicking Save or Cancel. The fixture's filter starts with two
 * pairs, and rowsOf turns the pairs into short strings so that one comparison covers both content
 * and order.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cWordTableEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"
#include "ui/lists/RowClickTestSupport.h"

#include "filters/pattern/cQNFWordTable.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cObjectListBox.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

namespace {

class WordTableEditorTest : public EditorTest {
protected:
    WordTableEditorTest() : EditorTest(FilterEditors::Makers()) {
        filter.SetName("Escapes");
        filter.SetCategory("Tests");
        // The pairs are deliberately out of alphabetical order, so a save that followed a sorted
        // view would give a>1 first and fail the order checks.
        filter.SetLookupTable(cQNFWordTable::Pairs{pair("b", "2"), pair("a", "1")});
    }

    static std::shared_ptr<cStringPair> pair(const std::string& find, const std::string& replace) {
        auto made = std::make_shared<cStringPair>();
        made->Setup(find, replace);
        return made;
    }

    // Writes each pair as Find, ">" and Replace, so the pair "c" with an empty Replace reads "c>".
    static Rows rowsOf(const cQNFWordTable& table) {
        Rows rows;
        for (const auto& pair : table.GetLookupTable())
            rows.push_back(pair->GetFind() + ">" + pair->GetReplace());
        return rows;
    }

    // Types into the two fields and clicks the button.
    static void enter(QWidget* window, const QString& find, const QString& replace,
                      const char* button) {
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText(find);
        ControlOf<cSymbolEditField>(window, "ef_Replace")->SetText(replace);
        ControlOf<QPushButton>(window, button)->click();
    }

    static cObjectListBox* table(QWidget* window) {
        return ControlOf<cObjectListBox>(window, "lb_WordTable");
    }

    cQNFWordTable filter;
};

} // namespace

TEST_F(WordTableEditorTest, AddAppendsUnselectedRowsThatSaveInEntryOrder) {
    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        enter(window, "c", "", "pb_Add");
        enter(window, "c", "", "pb_Add");
        // Two pairs were there and the same one was added twice: a duplicate is kept as a row of
        // its own.
        EXPECT_EQ(table(window)->rowCount(), 4);
        EXPECT_FALSE(ListBoxExt::HasSelection(*table(window)));
        // Add leaves the typed text in the field.
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_Find")->GetText(), "c");
        // Shown sorted by Find, the rows still save in the order they entered the table.
        table(window)->horizontalHeader()->sectionClicked(1);
        // The cell at row 0 is now "a", which is the second pair of the table, so the view really
        // is sorted when Save is clicked.
        EXPECT_EQ(ListBoxExt::Cell(*table(window), 0, 1), "a");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(rowsOf(filter), (Rows{"b>2", "a>1", "c>", "c>"}));
}

TEST_F(WordTableEditorTest, StoreChangesTheFirstSelectedRowInPlace) {
    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        ListBoxExt::SelectAll(*table(window));
        // With both rows selected only row 0 changes, from b>2 to x>X; a>1 keeps its place and its
        // text.
        enter(window, "x", "X", "pb_Store");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(rowsOf(filter), (Rows{"x>X", "a>1"}));
}

TEST_F(WordTableEditorTest, AnEmptyFindIsRefusedWithOrWithoutASelection) {
    for (const char* button : {"pb_Add", "pb_Store"}) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(button) + (selected ? " selected" : ""));
            // One fixture serves all four combinations, so messages left from the pass before
            // would break the check for exactly one message.
            dialogs.shown.clear();
            EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
                if (selected)
                    ListBoxExt::SetRowSelected(*table(window), 0, true);
                enter(window, "", "y", button);
                EXPECT_EQ(table(window)->rowCount(), 2);
                // The refusal does not block the dialog: Save still succeeds, with the two pairs
                // unchanged.
                clickButton(window, QStringLiteral("Save"));
            }));
            EXPECT_EQ(Messages(), std::vector<std::string>{cWordTableEditor::kFindMessage});
            EXPECT_EQ(rowsOf(filter), (Rows{"b>2", "a>1"}));
        }
    }
}

TEST_F(WordTableEditorTest, CancelLeavesTheFiltersPairsAsTheyWere) {
    // Keeps the filter's own pair objects for the comparison after Cancel.
    const auto pairs = filter.GetLookupTable();
    EXPECT_FALSE(Edit(filter, [](QWidget* window) {
        // Store, Add and Delete are all used before Cancel, so the editor's rows have been
        // changed, added and removed by then.
        ListBoxExt::SetRowSelected(*table(window), 0, true);
        enter(window, "x", "X", "pb_Store");
        enter(window, "y", "Y", "pb_Add");
        ListBoxExt::SetRowSelected(*table(window), 1, true);
        ControlOf<QPushButton>(window, "pb_Delete")->click();
        clickButton(window, QStringLiteral("Cancel"));
    }));
    EXPECT_EQ(filter.GetLookupTable(), pairs);
    // The pairs are shared pointers, so the comparison above shows only that the same objects are
    // still held. This one shows that Store did not write into them.
    EXPECT_EQ(rowsOf(filter), (Rows{"b>2", "a>1"}));
}

TEST_F(WordTableEditorTest, DeleteRemovesEverySelectedRow) {
    filter.SetLookupTable(
        cQNFWordTable::Pairs{pair("1", ""), pair("2", ""), pair("3", ""), pair("4", "")});
    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        // With a gap in the selection, a removal that went from the top down with the old row
        // numbers would hit wrong rows: once row 0 is gone, old row 3 stands at 2.
        for (const int row : {0, 2, 3})
            ListBoxExt::SetRowSelected(*table(window), row, true);
        ControlOf<QPushButton>(window, "pb_Delete")->click();
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(rowsOf(filter), Rows{"2>"});
}

TEST_F(WordTableEditorTest, ADoubleClickLoadsItsOwnRow) {
    filter.SetLookupTable(cQNFWordTable::Pairs{pair("a\r\nb", "1"), pair("c", "2")});
    Edit(filter, [](QWidget* window) {
        auto* find = ControlOf<cSymbolEditField>(window, "ef_Find");
        auto* list = table(window);
        ControlOf<QTabWidget>(window, "FilterPanel")->setCurrentIndex(1);
        EXPECT_EQ(ListBoxExt::Cell(*list, 0, 1), "a\r\nb");
        ClickRow(*list, 1, false, 1);
        ClickRow(*list, 0, true, 1);
        // The first click fell on row 1 and the double click on row 0, so the two do not belong
        // together and nothing is loaded.
        EXPECT_EQ(find->GetText(), "");
        ClickRow(*list, 0, false, 1);
        ClickRow(*list, 0, true, 1);
        EXPECT_EQ(find->GetText(), "a\r\nb");
        // GetText gives the characters themselves, while Text gives what the field shows: carriage
        // return (13) and line feed (10) appear as their decimal codes.
        EXPECT_EQ(find->Text(), "a-U13--U10-b");
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_Replace")->GetText(), "1");
        clickButton(window, QStringLiteral("Save"));
    });
    // Loading a row into the fields changes nothing in the table by itself.
    EXPECT_EQ(rowsOf(filter), (Rows{"a\r\nb>1", "c>2"}));
}
