/*
 * Edits Replace Text filters through their window and checks what reaches the filter after Save
 * and what stays untouched after Cancel. The fixture gives its filter known texts and a mask
 * mapping a to A, and keeps a second pointer to that mask, so the tests can tell a changed mask
 * from a replaced one. The Symbol Mask Editor is not operated by hand: maskAnswers holds one
 * answer per opening, true for saved and false for cancelled, and masksSeen records the rows each
 * opening showed.
 */
#include "ui/filtereditors/FilterEditorTestSupport.h"
#include "ui/filtereditors/cReplaceTextEditor.h"
#include "ui/filtereditors/registry/FilterEditors.h"

#include "filters/model/cSymbolMask.h"
#include "filters/text/cQNFReplaceText.h"
#include "ui/base/TabOrderTestSupport.h"
#include "ui/controls/cSymbolEditField.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <deque>

namespace {

class ReplaceTextEditorTest : public EditorTest {
protected:
    ReplaceTextEditorTest() : EditorTest(FilterEditors::Makers()) {
        auto mask = std::make_shared<cSymbolMask>();
        auto pair = std::make_shared<cStringPair>();
        pair->Setup("a", "A");
        mask->SetLookupTable(cSymbolMask::Pairs{pair});
        filter.SetName("Shout");
        filter.SetCategory("Tests");
        filter.SetFindString("find");
        filter.SetReplaceString("replace");
        filter.SetBreakTable(" ");
        filter.SetEndBreak(true);
        filter.SetSymbolMask(mask);
        originalMask = mask;
    }

    // Presses "Symbol Mask" once per queued answer of the Symbol Mask Editor, then saves or
    // cancels this window.
    bool EditMask(std::deque<bool> answers, bool save) {
        // The assignment copies the queue, so the loop below counts presses by answers and not by
        // what is left in the helper's queue.
        subEditors.maskAnswers = answers;
        return Edit(filter, [&](QWidget* window) {
            for (size_t i = 0; i < answers.size(); ++i)
                ControlOf<QPushButton>(window, "pb_CaseMask")->click();
            clickButton(window, save ? QStringLiteral("Save") : QStringLiteral("Cancel"));
        });
    }

    cQNFReplaceText filter;
    std::shared_ptr<cSymbolMask> originalMask;
};

} // namespace

TEST_F(ReplaceTextEditorTest, ANewFilterSavedAsItOpensHoldsTheDefaults) {
    cQNFReplaceText fresh;
    EXPECT_TRUE(Edit(fresh, [](QWidget* window) {
        // An empty name would be refused, so a new filter needs one before Save; the rest stays as
        // it opened.
        ControlOf<QLineEdit>(window, "ef_Name")->setText("Fresh");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(fresh.GetFindString() + fresh.GetReplaceString() + fresh.GetBreakTable(), "");
    EXPECT_FALSE(fresh.GetEndBreak() || fresh.GetNotBreak());
    ASSERT_TRUE(fresh.GetSymbolMask());
    EXPECT_FALSE(fresh.GetSymbolMask()->HasLookupTable());
    EXPECT_EQ(fresh.GetCategory(), "Misc");
}

TEST_F(ReplaceTextEditorTest, TheMaskReachesTheFilterOnlyThroughBothSaves) {
    struct Case {
        const char* label;
        std::deque<bool> maskAnswers; // one press of "Symbol Mask" each
        bool save;
        Rows rows;           // the filter's mask after
        // False for each saved window, even with no mask edit, because MapToFilter hands over the
        // window's copy.
        bool sameObject;     // the filter still holds its own mask object
        size_t opened;       // Symbol Mask Editors opened
        Rows secondOpenedOn; // what the second one showed, when there was one
    };
    // In these results a saved mask edit turns a>A into a>Z and adds a row numbered by the
    // opening. In the last case the first opening is cancelled and changes nothing, so the second
    // starts from a>A and adds n2>N, with no n1>N.
    const Case cases[] = {
        {"mask saved, window cancelled", {true}, false, {"a>A"}, true, 1, {}},
        {"mask saved, window saved", {true}, true, {"a>Z", "n1>N"}, false, 1, {}},
        {"no mask edit, window saved", {}, true, {"a>A"}, false, 0, {}},
        {"mask edited in place and cancelled, window saved", {false}, true, {"a>A"}, false, 1, {}},
        {"two saved mask edits",
         {true, true},
         true,
         {"a>Z", "n1>N", "n2>N"},
         false,
         2,
         {"a>Z", "n1>N"}},
        {"cancelled, then saved", {false, true}, true, {"a>Z", "n2>N"}, false, 2, {"a>A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A saved case leaves the filter holding a copy, so the original mask is put back and
        // given a new pair whose identity is checked after the edit.
        filter.SetSymbolMask(originalMask);
        originalMask->SetLookupTable(cSymbolMask::Pairs{});
        auto pair = std::make_shared<cStringPair>();
        pair->Setup("a", "A");
        originalMask->SetLookupTable(cSymbolMask::Pairs{pair});
        subEditors.masksSeen.clear();
        const QDateTime modified = filter.GetDateModified();

        EXPECT_EQ(EditMask(c.maskAnswers, c.save), c.save);
        EXPECT_EQ(RowsOf(*filter.GetSymbolMask()), c.rows);
        EXPECT_EQ(filter.GetSymbolMask() == originalMask, c.sameObject);
        EXPECT_EQ(RowsOf(*originalMask), Rows{"a>A"});
        EXPECT_EQ(originalMask->GetLookupTable().front(), pair);
        // Asserted because the second entry may be read next; a list that is too short must stop
        // the test first.
        ASSERT_EQ(subEditors.masksSeen.size(), c.opened);
        if (c.opened > 1) {
            EXPECT_EQ(subEditors.masksSeen[1], c.secondOpenedOn);
        }
        if (!c.save) {
            EXPECT_EQ(filter.GetFindString(), "find");
            EXPECT_EQ(filter.GetDateModified(), modified);
        }
    }
}

TEST_F(ReplaceTextEditorTest, TextsReachTheFilterCharacterForCharacter) {
    // The space after \x01 ends the hex escape and is itself a trailing blank to keep; the doubled
    // comma in breaks must survive too.
    const std::string find = " a\rb\tc\x01 ";
    const std::string replace = "  *og\\* ";
    const std::string breaks = " ,, \r";
    EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText(QString::fromStdString(find));
        ControlOf<cSymbolEditField>(window, "ef_Replace")->SetText(QString::fromStdString(replace));
        ControlOf<cSymbolEditField>(window, "ef_BreakList")
            ->SetText(QString::fromStdString(breaks));
        ControlOf<QCheckBox>(window, "cb_EndBreak")->setChecked(false);
        ControlOf<QCheckBox>(window, "cb_NotBreak")->setChecked(true);
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(filter.GetFindString(), find);
    EXPECT_EQ(filter.GetReplaceString(), replace);
    EXPECT_EQ(filter.GetBreakTable(), breaks);
    EXPECT_FALSE(filter.GetEndBreak());
    EXPECT_TRUE(filter.GetNotBreak());

    Edit(filter, [](QWidget* window) {
        // Text() gives the displayed form, where carriage return, tab and character 1 appear as
        // -U13-, -U9- and -U1-; GetText() gives the characters themselves.
        EXPECT_EQ(ControlOf<cSymbolEditField>(window, "ef_Find")->Text(), " a-U13-b-U9-c-U1- ");
        EXPECT_TRUE(ControlOf<QCheckBox>(window, "cb_NotBreak")->isChecked());
        clickButton(window, QStringLiteral("Cancel"));
    });
}

// On the Filter page Tab goes down the three fields, across the two boxes below them, to
// Symbol Mask at the bottom, then to the window's buttons and its page tabs.
TEST_F(ReplaceTextEditorTest, TabReadsTheFilterPageTopToBottom) {
    Edit(filter, [](QWidget* window) {
        // Index 1 is the Filter page, after Info. It has to be in front before the field can take
        // the focus.
        ControlOf<QTabWidget>(window, "FilterPanel")->setCurrentIndex(1);
        ControlOf<QWidget>(window, "ef_Find")->setFocus();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(TabRound(*window), (QStringList{"ef_Find", "ef_Replace", "ef_BreakList",
                                                  "cb_EndBreak", "cb_NotBreak", "pb_CaseMask",
                                                  "pb_Cancel", "pb_Save", "qt_tabwidget_tabbar"}));
        clickButton(window, QStringLiteral("Cancel"));
    });
}

TEST_F(ReplaceTextEditorTest, ASaveRefusedForTheNameWritesTheFinalStateWhenCorrected) {
    subEditors.maskAnswers = {true};
    EXPECT_TRUE(Edit(filter, [&](QWidget* window) {
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText("first");
        // "Swap Pairs" is already the name of a library filter, so this Save is refused.
        ControlOf<QLineEdit>(window, "ef_Name")->setText("Swap Pairs");
        clickButton(window, QStringLiteral("Save"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(filter.GetFindString(), "find");
        EXPECT_EQ(filter.GetSymbolMask(), originalMask);
        // The working copy must outlive the refused Save: this edit and the new find text are what
        // the second Save writes.
        ControlOf<QPushButton>(window, "pb_CaseMask")->click();
        ControlOf<cSymbolEditField>(window, "ef_Find")->SetText("final");
        ControlOf<QLineEdit>(window, "ef_Name")->setText("Shout Louder");
        clickButton(window, QStringLiteral("Save"));
    }));
    EXPECT_EQ(Messages(), std::vector<std::string>{cFilterEditor::kNameMessage});
    EXPECT_EQ(filter.GetName(), "Shout Louder");
    EXPECT_EQ(filter.GetFindString(), "final");
    EXPECT_EQ(RowsOf(*filter.GetSymbolMask()), (Rows{"a>Z", "n1>N"}));
}
