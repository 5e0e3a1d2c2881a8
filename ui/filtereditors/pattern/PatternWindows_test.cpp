// The five windows of the pattern editors as the user meets them: title, controls, Tab order,
// help, the labels that edit their fields' codes, and the Edit items a symbol field enables.
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/pattern/cQNFPatternInsert.h"
#include "filters/pattern/cQNFSortPattern.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/filtereditors/cFilterEditor.h"
#include "ui/menus/cMenuBar.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// What the test expects of one window. A window without clickable labels leaves that list empty,
// and the label checks are then skipped.
struct Window {
    const char* title;
    // The page's controls in the order Tab visits them, in reading order.
    QStringList tabOrder;
    // Each of these must be a whole line of the help text; a heading inside a sentence does not
    // count.
    QStringList headings;
    // Each clickable label with the field it edits.
    std::vector<std::pair<const char*, const char*>> labels;
};

const QStringList kPatternHeadings{"About This Help", "Use", "Use Example", "How To Build It",
                                   "About The Text Fields"};
const QStringList kFilterHeadings{"About This Help", "Use",
                                  "Use Example",     "How It Works",
                                  "How To Build It", "About The Text Fields"};
// The Tab stops of the pattern table, shared by three of the windows. Two of them append their own
// text fields, which therefore come after pb_Delete.
const QStringList kTable{"ef_Table",        "ef_Min", "ef_Max",   "cb_Match",
                         "lb_PatternTable", "pb_Add", "pb_Store", "pb_Delete"};

// Holds one filter of each kind as a member, so the filters outlive the windows that edit them.
class PatternWindowsTest : public EditorTest {
protected:
    PatternWindowsTest() : EditorTest(FilterEditors::Makers()) {
        library.UseServices({.Editors = FilterEditors::Makers()});
        for (cQNFilter* filter :
             {static_cast<cQNFilter*>(&replace), static_cast<cQNFilter*>(&insert),
              static_cast<cQNFilter*>(&sort)}) {
            filter->SetName(std::string("Window ").append(filter->GetUserType()));
            filter->SetCategory("Tests");
        }
    }

    // Runs each window once in turn; act must end it.
    void openEach(const std::function<void(QWidget*)>& act) {
        // The answer is set up before UserEdit, because the modal call comes back only after act
        // has ended the window. answered() then shows that a window really opened.
        ModalAnswer pattern(act);
        cTextPattern().UserEdit();
        EXPECT_TRUE(pattern.answered());
        for (cQNFilter* filter : {static_cast<cQNFilter*>(&replace),
                                  static_cast<cQNFilter*>(&insert), static_cast<cQNFilter*>(&sort)})
            Edit(*filter, act);
        ModalAnswer mask(act);
        cSymbolMask().UserEdit();
        EXPECT_TRUE(mask.answered());
    }

    cQNFReplacePattern replace;
    cQNFPatternInsert insert;
    cQNFSortPattern sort;
};

// Names the Edit items that are enabled now, in the fixed order of the loop, so callers can
// compare whole lists. The cast is unchecked: the window must be a cFilterEditor.
QStringList enabledEditItems(QWidget* window) {
    QStringList enabled;
    // Brings the items up to date with the current focus before they are read.
    static_cast<cFilterEditor*>(window)->MenuEnable();
    const cMenuBar* bar = cMenuBar::ShownBy(window);
    for (const char* name : {"EditSelectAll", "mEditCodes"}) {
        // A window that shows no cMenuBar is searched for an action of that object name instead.
        // An action that is not found counts as not enabled.
        const QAction* action = bar ? bar->Find(name) : window->findChild<QAction*>(name);
        if (action && action->isEnabled())
            enabled << name;
    }
    return enabled;
}

} // namespace

TEST_F(PatternWindowsTest, EachWindowAsTheUserMeetsIt) {
    // The order must be that of openEach: pattern, replace, insert, sort, mask. Windows are
    // matched to their entries by position alone.
    const std::vector<Window> windows = {
        {"Pattern Editor", kTable, kPatternHeadings, {{"StaticText5", "ef_Table"}}},
        {"Replace Pattern Editor",
         kTable + QStringList{"ef_ReplaceString"},
         kFilterHeadings,
         {{"st_Table", "ef_Table"}, {"st_Replace", "ef_ReplaceString"}}},
        {"Pattern Insert Editor",
         kTable + QStringList{"ef_InsertBefore", "ef_InsertAfter"},
         kFilterHeadings,
         {{"st_Table", "ef_Table"},
          {"st_InsertBefore", "ef_InsertBefore"},
          {"st_InsertAfter", "ef_InsertAfter"}}},
        {"Sort Pattern Editor",
         {"pb_EditRecord", "pb_EditKey", "pb_EditCaseMask"},
         {"About This Help", "Use", "Use Example", "How It Works", "How To Build It"},
         {}},
        {"Symbol Mask Editor",
         {"lb_SymbolTable", "pb_Add", "pb_Delete", "pb_DeleteAll", "pb_Lowercase", "pb_Uppercase"},
         {"What It Is", "Where It Is Used", "Use Example", "How To Build It"},
         {}},
    };
    size_t opened = 0;
    openEach([&](QWidget* window) {
        // Guards the index below in case more windows open than are described.
        ASSERT_LT(opened, windows.size());
        const Window& expected = windows[opened++];
        SCOPED_TRACE(expected.title);
        // Qt gives keyboard focus only within the active window, so the Tab and Edit item checks
        // need this first.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->windowTitle(), expected.title);
        EXPECT_EQ(window->width(), 564);
        auto* panel = ControlOf<QTabWidget>(window, "FilterPanel");
        // Help is the last page and the controls are on the one before it. The Symbol Mask Editor
        // has two pages, which gives index 2 - 2 = 0.
        panel->setCurrentIndex(panel->count() - 2);
        ControlOf<QWidget>(window, qPrintable(expected.tabOrder[0]))->setFocus();
        // The round starts at the first expected control, focused just above; from another start
        // the same cycle would give a list in a different order.
        const QStringList round = TabRound(*window);
        QStringList onPage;
        // Stops that are not listed, such as pb_Cancel and pb_Save, are left out. A listed control
        // that Tab misses still makes the comparison fail, and the message then shows the full
        // round.
        for (const QString& name : round)
            if (expected.tabOrder.contains(name))
                onPage << name;
        EXPECT_EQ(onPage, expected.tabOrder) << round.join(' ').toStdString();
        const QStringList help =
            ControlOf<QPlainTextEdit>(window, "FilterHelp")->toPlainText().split('\n');
        for (const QString& heading : expected.headings)
            EXPECT_TRUE(help.contains(heading)) << heading.toStdString();

        // Comparing with a QString compares the characters, not the two pointers. The mask window
        // has no symbol fields and is left out here.
        if (expected.title != QStringLiteral("Symbol Mask Editor")) {
            // A control that is no symbol field.
            ControlOf<QWidget>(window, qPrintable(expected.tabOrder[1]))->setFocus();
            // The focus is on ef_Min in the table windows and on pb_EditKey in the sort window.
            EXPECT_EQ(enabledEditItems(window), QStringList());
            for (const auto& [label, field] : expected.labels) {
                auto* edited = ControlOf<cSymbolEditField>(window, field);
                // Each field holds its own name, so the text that reaches the code editor tells
                // which field the label opened. For ef_Table the editor must receive "ef_Table"
                // and the field must end up as "ef_Table!".
                edited->SetText(QString::fromUtf8(field));
                QTest::mouseClick(ControlOf<QLabel>(window, label), Qt::LeftButton);
                // Calling back() on an empty list is undefined, so the test stops here if the
                // click opened nothing.
                ASSERT_FALSE(codeEditor.opened.empty());
                EXPECT_EQ(codeEditor.opened.back(), field);
                EXPECT_EQ(edited->GetText(), QString::fromUtf8(field) + "!");
                edited->setFocus(Qt::MouseFocusReason);
                EXPECT_EQ(enabledEditItems(window), (QStringList{"EditSelectAll", "mEditCodes"}));
            }
        }
        clickButton(window, QStringLiteral("Cancel"));
    });
    // Without this count the test would also pass if some windows never opened.
    EXPECT_EQ(opened, windows.size());
}
