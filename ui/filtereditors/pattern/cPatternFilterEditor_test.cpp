// The pattern-part table, as the Pattern, Replace Pattern and Pattern Insert editors show it.
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/pattern/cPatternFilterEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/pattern/cQNFPatternInsert.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/RowClickTestSupport.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// A part as "table|min|max|Y" or "...|N".
std::string textOf(const cPatternPart& part) {
    // For example, table "a" with Min 5, no maximum and Match? ticked gives "a|5|0|Y", so whole
    // lists can be compared as plain strings.
    return std::string(part.GetTable())
        .append("|")
        .append(std::to_string(part.GetMin()))
        .append("|")
        .append(std::to_string(part.GetMax()))
        .append(part.GetDoMatch() ? "|Y" : "|N");
}

Rows partsOf(const cTextPattern& pattern) {
    Rows parts;
    for (const auto& part : pattern.GetPattern())
        parts.push_back(textOf(*part));
    return parts;
}

cObjectListBox* table(QWidget* window) {
    return ControlOf<cObjectListBox>(window, "lb_PatternTable");
}

// Reads the rows through GetSortedItems, the same call WriteParts uses, so the result is what Save
// would write at that moment. The cast to a reference throws if a row holds something other than a
// part.
Rows rowsOf(QWidget* window) {
    Rows rows;
    for (const auto& item : table(window)->GetSortedItems())
        rows.push_back(textOf(dynamic_cast<const cPatternPart&>(*item)));
    return rows;
}

// Types a part into the fields and clicks the button.
void enter(QWidget* window, const QString& text, const QString& min, const QString& max, bool match,
           const char* button) {
    ControlOf<cSymbolEditField>(window, "ef_Table")->SetText(text);
    ControlOf<QLineEdit>(window, "ef_Min")->setText(min);
    ControlOf<QLineEdit>(window, "ef_Max")->setText(max);
    ControlOf<QCheckBox>(window, "cb_Match")->setChecked(match);
    // The click comes last because its handler reads all four fields at once.
    ControlOf<QPushButton>(window, button)->click();
}

void selectOnly(QWidget* window, std::initializer_list<int> rows) {
    // Selecting a row adds to the selection in this list, so the earlier rows have to be cleared
    // first.
    ListBoxExt::ClearSelection(*table(window));
    for (const int row : rows)
        ListBoxExt::SetRowSelected(*table(window), row, true);
}

// Pattern is a bare text pattern that runs its own window; Replace and Insert are filters that
// hold one.
enum class Kind { Pattern, Replace, Insert };
const Kind kKinds[] = {Kind::Pattern, Kind::Replace, Kind::Insert};
const char* nameOf(Kind kind) {
    return kind == Kind::Pattern ? "Pattern" : kind == Kind::Replace ? "Replace" : "Insert";
}

class PatternTableTest : public EditorTest {
protected:
    PatternTableTest() : EditorTest(FilterEditors::Makers()) {
        // The real Pattern Editor, not the stand-in.
        library.UseServices({.Editors = FilterEditors::Makers()});
        // The filter windows refuse Save without a name, so both filters get one before any test
        // opens them.
        replace.SetName("Tags");
        replace.SetCategory("Tests");
        insert.SetName("Marks");
        insert.SetCategory("Tests");
    }

    // The pattern the window of that kind edits, given these parts.
    std::shared_ptr<cTextPattern> give(Kind kind, std::initializer_list<Part> parts) {
        auto given = ::patternOf(parts);
        if (kind == Kind::Pattern)
            pattern = given;
        else if (kind == Kind::Replace)
            replace.SetTextPattern(given);
        else
            insert.SetTextPattern(given);
        // The pointer is returned so that a test can tell whether the filter still holds the very
        // same pattern afterwards.
        return given;
    }
    // Asks the filter again each time, because a save may give it a different pattern object than
    // the one give returned.
    std::shared_ptr<cTextPattern> edited(Kind kind) const {
        return kind == Kind::Pattern   ? pattern
               : kind == Kind::Replace ? replace.GetTextPattern()
                                       : insert.GetTextPattern();
    }

    // Runs the window of that kind; act must end it.
    bool open(Kind kind, const std::function<void(QWidget*)>& act) {
        if (kind == Kind::Replace)
            return Edit(replace, act);
        if (kind == Kind::Insert)
            return Edit(insert, act);
        // A bare pattern has no filter to pass to Edit, so its UserEdit is run here. The window is
        // made active before act begins, since focus depends on an active window.
        ModalAnswer answer([&](QWidget* window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            act(window);
        });
        const bool saved = pattern->UserEdit();
        EXPECT_TRUE(answer.answered());
        return saved;
    }

    std::shared_ptr<cTextPattern> pattern;
    cQNFReplacePattern replace;
    cQNFPatternInsert insert;
};

} // namespace

// Each case goes through Add and then through Store, and both must accept or refuse it in the same
// way.
TEST_F(PatternTableTest, AddAndStoreReadTheFieldsAlike) {
    struct Case {
        const char* table;
        const char* min;
        const char* max;
        const char* part; // empty: refused with the message
        const char* message;
    };
    // An empty Max counts as 0, no maximum, so Min 5 passes with it. In the first case both the
    // table and the counts are wrong, and the table message wins. 2147483648 is one more than a
    // 32-bit signed count can hold.
    const Case cases[] = {
        {"", "5", "3", "", cPatternFilterEditor::kTableMessage},
        {"a", "5", "0", "a|5|0|Y", nullptr},
        {"a", "5", "", "a|5|0|Y", nullptr},
        {"a", "3", "3", "a|3|3|Y", nullptr},
        {"a", "5", "3", "", cPatternFilterEditor::kMinMaxMessage},
        {"a", "-1", "", "", cPatternFilterEditor::kCountsMessage},
        {"a", "1", "abc", "", cPatternFilterEditor::kCountsMessage},
        {"a", "1.5", "", "", cPatternFilterEditor::kCountsMessage},
        {"a", "1", "2147483648", "", cPatternFilterEditor::kCountsMessage},
        {"a", " 7 ", "", "a|7|0|Y", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min).append("/").append(c.max));
        // A fresh pattern for every case, so that the row "x" is known to be there for a refused
        // Add or Store to leave alone.
        give(Kind::Pattern, {{"x", 1, 1, false}});
        dialogs.shown.clear();
        open(Kind::Pattern, [&](QWidget* window) {
            const bool added = *c.part != 0;
            enter(window, c.table, c.min, c.max, true, "pb_Add");
            EXPECT_EQ(rowsOf(window), added ? (Rows{"x|1|1|N", c.part}) : Rows{"x|1|1|N"});
            // Add must not select the new row, or a Store right after it would overwrite the part
            // just added.
            EXPECT_FALSE(ListBoxExt::HasSelection(*table(window)));
            selectOnly(window, {0});
            enter(window, c.table, c.min, c.max, true, "pb_Store");
            EXPECT_EQ(rowsOf(window).front(), added ? c.part : "x|1|1|N");
            clickButton(window, QStringLiteral("Cancel"));
        });
        // A refused case shows its message twice, once for Add and once for Store.
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{c.message, c.message} : std::vector<std::string>{};
        EXPECT_EQ(Messages(), expected);
    }
}

TEST_F(PatternTableTest, StoreChangesTheCurrentRowOnlyAndADoubleClickLoadsOne) {
    give(Kind::Pattern, {{"a", 1, 1, false}, {"b", 2, -1, true}, {"c", 3, 3, false}});
    open(Kind::Pattern, [&](QWidget* window) {
        // Nothing is selected yet, so Store has no part to change; the check at the end shows that
        // no message appears either.
        enter(window, "z", "0", "9", false, "pb_Store");
        EXPECT_EQ(rowsOf(window), (Rows{"a|1|1|N", "b|2|-1|Y", "c|3|3|N"}));

        auto* field = ControlOf<cSymbolEditField>(window, "ef_Table");
        // A single click selects the row but must leave the fields as typed; the double click on
        // the next row is what loads them.
        ClickRow(*table(window), 0, false, 1);
        EXPECT_EQ(field->GetText(), "z");
        ClickRow(*table(window), 1, false, 1);
        ClickRow(*table(window), 1, true, 1);
        EXPECT_EQ(field->GetText(), "b");
        EXPECT_EQ(ControlOf<QLineEdit>(window, "ef_Min")->text(), "2");
        EXPECT_EQ(ControlOf<QLineEdit>(window, "ef_Max")->text(), "-1");
        EXPECT_TRUE(ControlOf<QCheckBox>(window, "cb_Match")->isChecked());

        // With two rows selected, Store still changes one: the part "b" becomes "z" and "c" stays.
        selectOnly(window, {1, 2});
        enter(window, "z", "0", "9", false, "pb_Store");
        EXPECT_EQ(rowsOf(window), (Rows{"a|1|1|N", "z|0|9|N", "c|3|3|N"}));
        clickButton(window, QStringLiteral("Cancel"));
    });
    EXPECT_TRUE(Messages().empty());
}

// Every change the table allows is made before Cancel, in all three windows, and none may reach
// the pattern that was given.
TEST_F(PatternTableTest, CancelLeavesTheSameObjectsWithTheSameValues) {
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        const auto given = give(kind, {{"a", 1, 1, true}, {"b", 0, 0, false}, {"c", 2, 5, true}});
        // A copy of the list of pointers, taken before the window opens, so that replaced or
        // reordered parts would show up.
        const auto parts = given->GetPattern();
        EXPECT_FALSE(open(kind, [&](QWidget* window) {
            selectOnly(window, {0});
            enter(window, "z", "4", "4", false, "pb_Store");
            enter(window, "n", "1", "1", true, "pb_Add");
            selectOnly(window, {1});
            ControlOf<QPushButton>(window, "pb_Delete")->click();
            table(window)->MoveRow(table(window)->rowCount() - 1, 0);
            // Store turns "a" into "z", Add appends "n", and deleting row 1 removes "b", leaving
            // z, c, n. Moving the last row to the top gives n, z, c.
            EXPECT_EQ(rowsOf(window), (Rows{"n|1|1|Y", "z|4|4|N", "c|2|5|Y"}));
            clickButton(window, QStringLiteral("Cancel"));
        }));
        EXPECT_EQ(edited(kind), given);
        EXPECT_EQ(given->GetPattern(), parts);
        // Store rewrites parts in place, so a window working on the given parts would pass both
        // pointer checks and fail here.
        EXPECT_EQ(partsOf(*given), (Rows{"a|1|1|Y", "b|0|0|N", "c|2|5|Y"}));
    }
}

TEST_F(PatternTableTest, SaveWritesTheRowsInTheOrderShown) {
    for (const Kind kind : kKinds) {
        SCOPED_TRACE(nameOf(kind));
        give(kind, {{"a\r\nb", 1, 1, true}, {"b", 0, 0, false}, {"c", 2, 5, true}});
        EXPECT_TRUE(open(kind, [&](QWidget* window) {
            const auto* cells =
                dynamic_cast<QStyledItemDelegate*>(table(window)->itemDelegateForColumn(1));
            ASSERT_TRUE(cells);
            // The cell holds the real carriage return and line feed; the delegate turns them into
            // tokens for display, and the saved part below must still have the real characters.
            EXPECT_EQ(cells->displayText(ListBoxExt::Cell(*table(window), 0, 1), QLocale()),
                      "a-U13--U10-b");
            table(window)->MoveRow(2, 0);
            clickButton(window, QStringLiteral("Save"));
        }));
        EXPECT_EQ(partsOf(*edited(kind)), (Rows{"c|2|5|Y", "a\r\nb|1|1|Y", "b|0|0|N"}));

        // An empty list is a valid state to save: with no rows there is nothing for VerifyParts to
        // refuse, and the pattern ends up without parts.
        EXPECT_TRUE(open(kind, [&](QWidget* window) {
            ListBoxExt::SelectAll(*table(window));
            ControlOf<QPushButton>(window, "pb_Delete")->click();
            clickButton(window, QStringLiteral("Save"));
        }));
        EXPECT_FALSE(edited(kind)->HasPattern());
    }
}

// Opening and saving without an edit must give back the same texts, control characters included.
// The star and the backslash are shown as they are, while the carriage return and line feed become
// tokens.
TEST_F(PatternTableTest, TheFiltersTextsPassUnchanged) {
    replace.SetReplaceString("\r\n*\\*");
    insert.SetBeforeText("<\r");
    insert.SetAfterText("\n>");
    EXPECT_TRUE(Edit(replace, [](QWidget* window) {
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_ReplaceString")->Text(),
                  "-U13--U10-*\\*");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_TRUE(Edit(insert, [](QWidget* window) { clickButton(window, QStringLiteral("Save")); }));
    EXPECT_EQ(replace.GetReplaceString(), "\r\n*\\*");
    EXPECT_EQ(insert.GetBeforeText(), "<\r");
    EXPECT_EQ(insert.GetAfterText(), "\n>");
}

TEST_F(PatternTableTest, ASaveRefusedForTheNameKeepsTheTable) {
    // Pattern is left out because this test works through the name field of the filter windows.
    for (const Kind kind : {Kind::Replace, Kind::Insert}) {
        SCOPED_TRACE(nameOf(kind));
        const auto given = give(kind, {{"a", 1, 1, true}});
        EXPECT_TRUE(open(kind, [&](QWidget* window) {
            enter(window, "n", "1", "1", true, "pb_Add");
            ControlOf<QLineEdit>(window, "ef_Name")->clear();
            clickButton(window, QStringLiteral("Save"));
            // The refused Save must not have written anything: the filter still holds the original
            // pattern object, while the window keeps the added row.
            EXPECT_EQ(edited(kind), given);
            EXPECT_EQ(rowsOf(window), (Rows{"a|1|1|Y", "n|1|1|Y"}));
            ControlOf<QLineEdit>(window, "ef_Name")->setText("Renamed");
            clickButton(window, QStringLiteral("Save"));
        }));
        EXPECT_EQ(partsOf(*edited(kind)), (Rows{"a|1|1|Y", "n|1|1|Y"}));
    }
}

TEST_F(PatternTableTest, APartThatCanNeverApplyBlocksSaveWithItsRowLoaded) {
    struct Case {
        Part bad;
        const char* message;
    };
    // Each bad part has one fault: the first has a good table and a negative Max, the second an
    // empty table and good counts. That ties each message to its cause.
    const Case cases[] = {{{"b", 1, -1, true}, cPatternFilterEditor::kCountsMessage},
                          {{"", 1, 1, true}, cPatternFilterEditor::kTableMessage}};
    for (const Kind kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)).append(" ").append(c.message));
            give(kind, {{"a", 1, 1, true}, c.bad});
            dialogs.shown.clear();
            EXPECT_TRUE(open(kind, [&](QWidget* window) {
                clickButton(window, QStringLiteral("Save"));
                EXPECT_TRUE(window->isVisible());
                // The bad part is the second one given, so row 1 has to be the selected one.
                EXPECT_EQ(ListBoxExt::ListIndex(*table(window)), 1);
                EXPECT_EQ(ControlOf<QLineEdit>(window, "ef_Max")->text(),
                          QString::number(c.bad.max));
                // Delete works without selecting first, because the refusal left the bad row
                // selected; the second Save then passes and adds no message.
                ControlOf<QPushButton>(window, "pb_Delete")->click();
                clickButton(window, QStringLiteral("Save"));
            }));
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(partsOf(*edited(kind)), Rows{"a|1|1|Y"});
        }
    }
}
