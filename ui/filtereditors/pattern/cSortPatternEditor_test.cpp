/*
 * Drives the Sort Pattern window together with its real sub-editors and checks which edits reach
 * the filter. The fixture gives the filter a known record pattern, key pattern and mask, and
 * subEdit operates a sub-editor while the click that opened it is still running. The test runs the
 * same edits twice, ending once in Cancel and once in Save, and compares both the filter and the
 * original objects afterwards.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/model/ModelTestSupport.h"
#include "filters/pattern/cQNFSortPattern.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cObjectListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Keeps its own pointers to the three objects given to the filter, so a test can tell the
// originals from copies by address as well as by content.
class SortPatternEditorTest : public EditorTest {
protected:
    SortPatternEditorTest() : EditorTest(FilterEditors::Makers()) {
        // The real sub-editors, nested in the Sort Pattern window.
        library.UseServices({.Editors = FilterEditors::Makers()});
        filter.SetName("Sorter");
        filter.SetCategory("Tests");
        filter.SetRecordPattern(record);
        filter.SetKeyPattern(key);
        auto pair = std::make_shared<cStringPair>();
        pair->Setup("a", "z");
        mask->SetLookupTable(cSymbolMask::Pairs{pair});
        filter.SetSymbolMask(mask);
    }

    // Presses the button of the Sort Pattern window; act drives the sub-editor, once it shows
    // above that window, and must end it.
    static void subEdit(QWidget* window, const char* button,
                        const std::function<void(QWidget*)>& act) {
        // The click does not return while the modal sub-editor is open, so act has to be started
        // from inside that nested event loop. A zero-interval timer does this: it fires on each
        // pass of the loop until a visible modal window other than the Sort Pattern window
        // appears.
        bool answered = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* editor = QApplication::activeModalWidget();
            if (!editor || editor == window || !editor->isVisible())
                return;
            // Stopped before act runs, because act may process events itself and a further timeout
            // would start it a second time.
            poll.stop();
            answered = true;
            act(editor);
        });
        poll.start();
        ControlOf<QPushButton>(window, button)->click();
        // If no sub-editor ever shows, the click returns with the flag still false and the failure
        // names the button.
        EXPECT_TRUE(answered) << button;
    }

    // These members are initialised before the constructor body runs, which is why the body can
    // already pass them to the filter.
    std::shared_ptr<cTextPattern> record = patternOf({{"\n", 1, 0, false}});
    std::shared_ptr<cTextPattern> key = patternOf({{"k", 1, 1, true}});
    std::shared_ptr<cSymbolMask> mask = std::make_shared<cSymbolMask>();
    cQNFSortPattern filter;
};

} // namespace

TEST_F(SortPatternEditorTest, SubEditsReachTheFilterOnlyThroughSave) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "Cancel");
        // Puts the originals back, so that each pass starts from the same filter whatever the
        // previous one left in it.
        filter.SetRecordPattern(record);
        filter.SetKeyPattern(key);
        filter.SetSymbolMask(mask);
        EXPECT_EQ(Edit(filter,
                       [&](QWidget* window) {
                           subEdit(window, "pb_EditKey", [](QWidget* editor) {
                               EXPECT_EQ(editor->windowTitle(), "Pattern Editor");
                               ControlOf<cSymbolEditField>(editor, "ef_Table")->SetText("n");
                               ControlOf<QPushButton>(editor, "pb_Add")->click();
                               clickButton(editor, QStringLiteral("Save"));
                           });
                           // A cancelled sub-editor leaves the copy as the first one saved it.
                           subEdit(window, "pb_EditKey", [](QWidget* editor) {
                               auto* list = ControlOf<cObjectListBox>(editor, "lb_PatternTable");
                               // Two rows, "k" and the added "n", show that the second sub-editor
                               // opened on the copy the first one saved and not on the filter's
                               // pattern, which still has one.
                               EXPECT_EQ(list->rowCount(), 2);
                               EXPECT_EQ(ListBoxExt::Cell(*list, 1, 1), "n");
                               // Turns "k" into "q" and then cancels; the saved result below must
                               // still read "k", "n".
                               ListBoxExt::SetRowSelected(*list, 0, true);
                               ControlOf<cSymbolEditField>(editor, "ef_Table")->SetText("q");
                               ControlOf<QPushButton>(editor, "pb_Store")->click();
                               clickButton(editor, QStringLiteral("Cancel"));
                           });
                           subEdit(window, "pb_EditCaseMask", [](QWidget* editor) {
                               EXPECT_EQ(editor->windowTitle(), "Symbol Mask Editor");
                               ControlOf<QPushButton>(editor, "pb_Lowercase")->click();
                               clickButton(editor, QStringLiteral("Save"));
                           });
                           clickButton(window,
                                       save ? QStringLiteral("Save") : QStringLiteral("Cancel"));
                       }),
                  save);
        // Checked in both passes: even after Save the original objects keep their contents, since
        // the edits were made on copies.
        EXPECT_EQ(RowsOf(*key), Rows{"k"});
        EXPECT_EQ(RowsOf(*mask), Rows{"a>z"});
        EXPECT_EQ(RowsOf(*record), Rows{"\n"});
        if (!save) {
            // After Cancel the filter must hold the very same objects, not merely equal ones.
            EXPECT_EQ(filter.GetKeyPattern(), key);
            EXPECT_EQ(filter.GetRecordPattern(), record);
            EXPECT_EQ(filter.GetSymbolMask(), mask);
            continue;
        }
        EXPECT_NE(filter.GetKeyPattern(), key);
        // The record pattern was never opened, yet it is a different object with equal rows,
        // because saving hands over every copy.
        EXPECT_NE(filter.GetRecordPattern(), record);
        EXPECT_EQ(RowsOf(*filter.GetKeyPattern()), (Rows{"k", "n"}));
        EXPECT_EQ(RowsOf(*filter.GetRecordPattern()), Rows{"\n"});
        // The Lowercase button replaced the "a>z" mask, so the first row now maps "A" to "a".
        EXPECT_EQ(RowsOf(*filter.GetSymbolMask()).front(), "A>a");
    }
}
