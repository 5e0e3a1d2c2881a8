/*
 * Drives the Insert Text editor through its own controls and then checks the table, the buttons,
 * the messages or the filter. Each test prepares the fixture's filter, opens the window with Edit
 * and acts inside the callback, which ends by clicking Save or Cancel; the result of Edit tells
 * the two apart. Expected rows are written as cells joined by tabs, the same form the filter's
 * list uses.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cInsertTextEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"
#include "ui/lists/RowClickTestSupport.h"

#include "filters/text/cQNFInsertText.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/lists/ListBox.h"
#include "ui/lists/ListBoxExt.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class InsertTextEditorTest : public EditorTest {
protected:
    InsertTextEditorTest() : EditorTest(FilterEditors::Makers()) {
        filter.SetName("Points");
        filter.SetCategory("Tests");
    }

    static ListBox* list(QWidget* window) {
        return ControlOf<ListBox>(window, "lb_InsertionTable");
    }
    // Rows are joined by \r, and skipping empty parts makes an empty table an empty list instead
    // of a list with one empty string.
    static QStringList rows(QWidget* window) {
        return ListBoxExt::GetValue(*list(window)).split('\r', Qt::SkipEmptyParts);
    }
    // Types a point into the fields, chooses the anchor and clicks the button.
    static void enter(QWidget* window, const QString& start, const QString& finish,
                      const char* anchor, const char* button) {
        ControlOf<QLineEdit>(window, "ef_Start")->setText(start);
        ControlOf<QLineEdit>(window, "ef_Finish")->setText(finish);
        // Checking one button unchecks the others, because SetAnchor leaves them exclusive.
        ControlOf<QRadioButton>(window, anchor)->setChecked(true);
        ControlOf<QPushButton>(window, button)->click();
    }
    // One answer for both buttons, since EnableUi sets them from the same value; false means that
    // at least one is disabled.
    static bool storeEnabled(QWidget* window) {
        return ControlOf<QPushButton>(window, "pb_Store")->isEnabled() &&
               ControlOf<QPushButton>(window, "pb_Delete")->isEnabled();
    }

    // gtest builds a new fixture for each test, but within a test the filter carries over from one
    // window to the next.
    cQNFInsertText filter;
};

} // namespace

TEST_F(InsertTextEditorTest, AddAndStoreTakeOnlyOrderedWholeNumbers) {
    struct Case {
        const char* start;
        const char* finish;
        const char* anchor;
        const char* row; // empty: refused with the message
    };
    // The accepted cases include equal positions and spellings that are normalised: "007" becomes
    // 7 and " +9 " becomes 9. The refused ones are a reversed pair, an empty field on either side,
    // letters, a fraction, and 2147483648, one more than an int32_t holds.
    const Case cases[] = {
        {"0", "10", "rb_Start", "0\t10\tStart"},
        {"-10", "0", "rb_End", "-10\t0\tEnd"},
        {"3", "3", "rb_Middle", "3\t3\tMiddle"},
        {"007", " +9 ", "rb_Start", "7\t9\tStart"},
        {"5", "2", "rb_Start", ""},
        {"", "4", "rb_Start", ""},
        {"1", "", "rb_Start", ""},
        {"abc", "4", "rb_Start", ""},
        {"1.5", "4", "rb_Start", ""},
        {"1", "2147483648", "rb_Start", ""},
    };
    // Both buttons end in StoreRow, so one table of cases serves both. A taken point gives the
    // same single row either way: Add appends it to nothing, Store puts it in place of the only
    // row.
    for (const bool store : {false, true}) {
        // Store works on a selected row, Add on an empty list.
        filter.SetInsertList(store ? "1\t1\tStart" : "");
        const QStringList before = store ? QStringList{"1\t1\tStart"} : QStringList{};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(store ? "Store " : "Add ") + c.start + " / " + c.finish);
            // Messages from the case before would otherwise be counted in this one.
            dialogs.shown.clear();
            Edit(filter, [&](QWidget* window) {
                if (store)
                    ListBoxExt::SetRowSelected(*list(window), 0, true);
                EXPECT_EQ(storeEnabled(window), store);
                enter(window, c.start, c.finish, c.anchor, store ? "pb_Store" : "pb_Add");
                const bool taken = *c.row != 0;
                EXPECT_EQ(rows(window), taken ? QStringList{c.row} : before);
                // A taken point is left selected, which enables the buttons. After a refusal Store
                // still has its selected row, while Add has none.
                EXPECT_EQ(storeEnabled(window), taken || store);
                EXPECT_EQ(Messages(),
                          taken ? std::vector<std::string>{}
                                : std::vector<std::string>{cInsertTextEditor::kPointMessage});
                // Cancelling keeps the filter's list as it was set, so the next case starts from
                // the same rows.
                clickButton(window, QStringLiteral("Cancel"));
            });
        }
    }
}

TEST_F(InsertTextEditorTest, StoreReplacesTheSelectedRowsWhereTheFirstStood) {
    filter.SetInsertList("1\t1\tStart\r2\t2\tStart\r3\t3\tStart");
    struct Case {
        std::vector<int> selected;
        QStringList after;
    };
    // Selecting 0 and 2 leaves a gap: both rows go, the new point takes index 0, and the point 2,
    // 2 that stood between them follows it.
    const Case cases[] = {
        {{1}, {"1\t1\tStart", "9\t9\tEnd", "3\t3\tStart"}},
        {{0, 2}, {"9\t9\tEnd", "2\t2\tStart"}},
    };
    for (const Case& c : cases) {
        Edit(filter, [&](QWidget* window) {
            for (const int row : c.selected)
                ListBoxExt::SetRowSelected(*list(window), row, true);
            enter(window, "9", "9", "rb_End", "pb_Store");
            EXPECT_EQ(rows(window), c.after);
            // The new row must be the only one selected, at the index of the first row it
            // replaced.
            EXPECT_EQ(ListBoxExt::GetSelectedIndexes(*list(window)),
                      std::vector<int32_t>{c.selected[0]});
            clickButton(window, QStringLiteral("Cancel"));
        });
    }
}

TEST_F(InsertTextEditorTest, DeletingTheSelectedRowsDisablesStoreAndDelete) {
    filter.SetInsertList("1\t1\tStart\r2\t2\tStart\r3\t3\tStart");
    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        // The selected rows are not neighbours, so this also shows that removing one does not make
        // the other miss its target.
        ListBoxExt::SetRowSelected(*list(window), 0, true);
        ListBoxExt::SetRowSelected(*list(window), 2, true);
        EXPECT_TRUE(storeEnabled(window));
        ControlOf<QPushButton>(window, "pb_Delete")->click();
        EXPECT_EQ(rows(window), QStringList{"2\t2\tStart"});
        EXPECT_FALSE(storeEnabled(window));
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(filter.GetInsertList(), "2\t2\tStart");
}

TEST_F(InsertTextEditorTest, ADoubleClickLoadsItsOwnRowAndAMissingAnchorStaysEmpty) {
    // "nowhere" is no anchor word, so it stays in its cell as it is and matches none of the
    // buttons later.
    filter.SetInsertList("4\t8\tMiddle\r5\t6\tnowhere");
    EXPECT_TRUE(Edit(filter, [](QWidget* window) {
        // Index 1 is the Filter tab, after Info; the list has to be on the page in view to be
        // clicked.
        ControlOf<QTabWidget>(window, "FilterPanel")->setCurrentIndex(1);
        auto* start = ControlOf<QLineEdit>(window, "ef_Start");
        // A click on row 0 followed by a double click on row 1 must load nothing: the fields are
        // filled only when both hit the same row.
        ClickRow(*list(window), 0, false);
        ClickRow(*list(window), 1, true);
        EXPECT_EQ(start->text(), "");
        ClickRow(*list(window), 0, false);
        ClickRow(*list(window), 0, true);
        EXPECT_EQ(start->text(), "4");
        EXPECT_TRUE(ControlOf<QRadioButton>(window, "rb_Middle")->isChecked());
        ClickRow(*list(window), 1, false);
        ClickRow(*list(window), 1, true);
        EXPECT_EQ(start->text(), "5");
        // Middle was checked by the row loaded before, so this shows that SetAnchor clears a
        // button that was set.
        for (const char* anchor : {"rb_Start", "rb_Middle", "rb_End"})
            EXPECT_FALSE(ControlOf<QRadioButton>(window, anchor)->isChecked()) << anchor;
        // With no button checked, Store writes an empty anchor, so "nowhere" is replaced and the
        // saved row ends in a tab.
        ControlOf<QPushButton>(window, "pb_Store")->click();
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(filter.GetInsertList(), "4\t8\tMiddle\r5\t6\t");
}

TEST_F(InsertTextEditorTest, SaveWritesTheRowsInTheOrderShown) {
    struct Case {
        const char* label;
        std::function<void(QWidget*)> edit;
        std::string saved;
    };
    const Case cases[] = {
        {"two points",
         [](QWidget* window) {
             enter(window, "0", "10", "rb_Start", "pb_Add");
             enter(window, "-10", "0", "rb_End", "pb_Add");
         },
         "0\t10\tStart\r-10\t0\tEnd"},
        {"none", [](QWidget*) {}, ""},
        {"moved",
         [](QWidget* window) {
             enter(window, "1", "1", "rb_Start", "pb_Add");
             enter(window, "2", "2", "rb_End", "pb_Add");
             // Puts the second point above the first, so the saved list must differ from the order
             // in which the points were added.
             list(window)->MoveRow(1, 0);
             // A heading does not sort the rows.
             list(window)->horizontalHeader()->sectionClicked(0);
         },
         "2\t2\tEnd\r1\t1\tStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The case before saved its points into the same filter, so the list is emptied again.
        filter.SetInsertList("");
        EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
            c.edit(window);
            clickButton(window, QStringLiteral("Save"));
        }));
        EXPECT_EQ(filter.GetInsertList(), c.saved);
    }
}

TEST_F(InsertTextEditorTest, CancelAfterAddsLeavesTheFilter) {
    filter.SetInsertList("1\t1\tStart");
    filter.SetInsertString("x");
    // The added row and the typed string exist only in the controls until a save, so after Cancel
    // both values of the filter must be the old ones.
    EXPECT_FALSE(Edit(filter, [](QWidget* window) {
        enter(window, "2", "2", "rb_End", "pb_Add");
        ControlOf<cSymbolEditField>(window, "ef_Insert")->SetText("y");
        clickButton(window, QStringLiteral("Cancel"));
    }));
    EXPECT_EQ(filter.GetInsertList(), "1\t1\tStart");
    EXPECT_EQ(filter.GetInsertString(), "x");
}

TEST_F(InsertTextEditorTest,
       AStoredListOpensInThreeColumnsWithExactAnchorsAndAnUnchangedSaveKeepsIt) {
    struct Case {
        std::string stored;
        QStringList rows;
    };
    // The first list mixes all three kinds of line break, anchors in other letter cases, a line
    // without an anchor and a line with a fourth field.
    const Case cases[] = {
        {"0\t1\tstart\r\n2\t3\tEND\n4\t5\r6\t7\tmiddle\textra",
         {"0\t1\tStart", "2\t3\tEnd", "4\t5\t", "6\t7\tMiddle"}},
        // A line break at the end starts no point.
        {"1\t1\tStart\n", {"1\t1\tStart"}},
        {"1\t1\tStart\r\n2\t2\tEnd\r\n", {"1\t1\tStart", "2\t2\tEnd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        filter.SetInsertList(c.stored);
        filter.SetInsertString("a\rb");
        EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
            EXPECT_EQ(list(window)->columnCount(), 3);
            EXPECT_EQ(rows(window), c.rows);
            // Text() shows the carriage return as its decimal code, -U13-. The check after the
            // save shows that the plain character, not this notation, goes back to the filter.
            EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_Insert")->Text(), "a-U13-b");
            clickButton(window, QStringLiteral("Save"));
        }));
        // The rows shown differ from the stored text, yet nothing was edited, so MapToFilter sends
        // back loadedList_, with "extra" and the mixed breaks still in it.
        EXPECT_EQ(filter.GetInsertList(), c.stored);
        EXPECT_EQ(filter.GetInsertString(), "a\rb");
    }
}
