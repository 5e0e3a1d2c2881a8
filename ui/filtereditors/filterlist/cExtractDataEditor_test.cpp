/*
 * Checks the Extract Data editor from the user's side: which member buttons are enabled, what Save
 * and Cancel do to the settings, and how the symbol fields work with their labels and the Edit
 * menu. The fixture's filter has three library names as members and is itself added to the filter
 * manager. Edit's result tells how the dialog ended: true after Save, false after Cancel.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/filterlist/cExtractDataEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/composite/cQNFExtractData.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/SimpleEditMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>

namespace {

class ExtractDataEditorTest : public EditorTest {
protected:
    ExtractDataEditorTest() : EditorTest(FilterEditors::Makers()) {
        extract->SetName("Extract");
        extract->SetCategory("Tests");
        // The tests select rows 1 and 2 by number, so at least three members are needed.
        extract->SetFilters({"Cat To Dog", "Swap Pairs", "Other"});
        Manager().AddFilter(extract);
    }
    std::shared_ptr<cQNFExtractData> extract = std::make_shared<cQNFExtractData>();
};

bool enabled(QWidget* window, const char* name) {
    return ControlOf<QWidget>(window, name)->isEnabled();
}

} // namespace

TEST_F(ExtractDataEditorTest, TheMemberCommandsFollowTheSelection) {
    EXPECT_FALSE(Edit(*extract, [](QWidget* window) {
        auto* list = ControlOf<QTableView>(window, "lb_FilterList");
        // Gives one digit for each button in the order listed, so "110000" means that only New and
        // Add are enabled.
        const auto commands = [&] {
            std::string states;
            for (const char* name :
                 {"pb_New", "pb_Add", "pb_Edit", "pb_Remove", "pb_Duplicate", "pb_Move"})
                states += enabled(window, name) ? '1' : '0';
            return states;
        };
        EXPECT_EQ(commands(), "110000");
        list->selectRow(1);
        EXPECT_EQ(commands(), "111111");
        // Extends the selection to a second row: the commands stay enabled for several members,
        // not just for one.
        list->selectionModel()->select(list->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        EXPECT_EQ(commands(), "111111");
        list->clearSelection();
        EXPECT_EQ(commands(), "110000");
        clickButton(window, QStringLiteral("Cancel"));
    }));
}

TEST_F(ExtractDataEditorTest, SaveStoresTheSettingsAsCharactersAndCancelNothing) {
    extract->SetBeforeText("[");
    // Played twice, first ending in Cancel and then in Save, so both runs make exactly the same
    // changes.
    const auto edit = [](QWidget* window) {
        ControlOf<QCheckBox>(window, "cb_ExtractSequentially")->setChecked(true);
        auto* before = ControlOf<cSymbolEditField>(window, "ef_InsertBefore");
        // In the second run this also shows that the cancelled changes did not come back when the
        // editor was opened again.
        EXPECT_EQ(before->Text(), QStringLiteral("["));
        before->SetText(QStringLiteral("\r-"));
        // The carriage return becomes "-U13-" and the typed hyphen follows as itself, hence the
        // two hyphens at the end.
        EXPECT_EQ(before->Text(), QStringLiteral("-U13--"));
        ControlOf<cSymbolEditField>(window, "ef_InsertAfter")->SetText(QStringLiteral("\t"));
    };
    EXPECT_FALSE(Edit(*extract, [&](QWidget* window) {
        edit(window);
        clickButton(window, QStringLiteral("Cancel"));
    }));
    EXPECT_FALSE(extract->GetIsSequential());
    EXPECT_EQ(extract->GetBeforeText(), "[");

    EXPECT_TRUE(Edit(*extract, [&](QWidget* window) {
        edit(window);
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_TRUE(extract->GetIsSequential());
    // The filter holds the two characters, not the code text that the field displays.
    EXPECT_EQ(extract->GetBeforeText(), "\r-");
    EXPECT_EQ(extract->GetAfterText(), "\t");
}

TEST_F(ExtractDataEditorTest, ALabelEditsItsFieldsCodesAndTheMenuFollowsTheFocus) {
    EXPECT_FALSE(Edit(*extract, [&](QWidget* window) {
        QAction& codes = SimpleEditMenu::Shared().Item("mEditCodes");
        QAction& selectAll = SimpleEditMenu::Shared().Item("EditSelectAll");
        ControlOf<QLineEdit>(window, "ef_Name")->setFocus(Qt::MouseFocusReason);
        // The items do not follow the focus by themselves here; their state is refreshed by this
        // call, so it is repeated after each focus change.
        MenuRouting::EnableMenuItems(SimpleEditMenu::Shared());
        EXPECT_FALSE(codes.isEnabled() || selectAll.isEnabled());

        auto* after = ControlOf<cSymbolEditField>(window, "ef_InsertAfter");
        after->SetText(QStringLiteral("x"));
        auto* label = ControlOf<QLabel>(window, "StaticText7");
        // The label is clicked by sending it a press and a release directly, which works without
        // bringing its page to the front.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(label, &press);
        QCoreApplication::sendEvent(label, &release);
        // The fixture's codeEditor records the text it was opened with, and the field then holds
        // that text with "!" added, so the edited text did come back to the right field.
        EXPECT_EQ(codeEditor.opened, std::vector<std::string>{"x"});
        EXPECT_EQ(after->GetText(), QStringLiteral("x!"));

        // Index 1 is the Filter page, after Info. It must be in front, because a field on a hidden
        // page cannot take the focus.
        ControlOf<QTabWidget>(window, "FilterPanel")->setCurrentIndex(1);
        ControlOf<cSymbolEditField>(window, "ef_InsertBefore")->setFocus(Qt::MouseFocusReason);
        MenuRouting::EnableMenuItems(SimpleEditMenu::Shared());
        EXPECT_TRUE(codes.isEnabled() && selectAll.isEnabled());
        clickButton(window, QStringLiteral("Cancel"));
    }));
    // The code editor changed only the field, so Cancel still leaves the filter's text as it was.
    EXPECT_EQ(extract->GetAfterText(), "");
}
