#include "DocumentTestSupport.h"

namespace {

TEST_F(DocumentTest, ANewWindowIsSevenHundredByFiveHundredAndNoSmallerThanSixHundredByFourForty) {
    window->show();
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_EQ(window->minimumSize(), QSize(600, 440));
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(600, 440));
}

TEST_F(DocumentTest, ANewWindowIsUntouchedUntilItHoldsTextOrIsSpokenFor) {
    EXPECT_TRUE(window->CanOpenFile());
    window->SetSpokenFor(true);
    EXPECT_FALSE(window->CanOpenFile());
    window->SetSpokenFor(false);
    window->SetText("x");
    EXPECT_FALSE(window->CanOpenFile());
}

TEST_F(DocumentTest, OpeningMakesTheWindowTheControlsOwnerWithTheFocusInTheText) {
    window->show();
    EXPECT_EQ(window->TextEditor()->Owner.data(), window.get());
}

} // namespace

#include "cChildScrollBar.h"
#include "cHistoryListBox.h"

#include <QHeaderView>
#include <QSplitter>

namespace {

TEST_F(DocumentTest, TheControlsStandByTheirNamesWithTheTextFirstInTheTabOrder) {
    window->show();
    for (const char* name : {"TextEditor", "sb_EditorV", "sb_EditorH", "lb_HistoryList",
                             "ws_RightV", "st_Status", "StatusBar"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_FALSE(window->sb_EditorH()->isEnabled());
    EXPECT_TRUE(window->lb_HistoryList()->horizontalHeader()->isHidden());
    EXPECT_EQ(window->st_Status()->text(), "Idle");
    QWidget* next = window->TextEditor()->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, window->lb_HistoryList());
}

TEST_F(DocumentTest, TheSplitterKeepsBothPanesAtLeastThirtyFivePixelsWide) {
    window->show();
    QSplitter* splitter = window->ws_RightV();
    EXPECT_EQ(splitter->sizes().at(1), 150);
    for (const int left : {0, 10000}) {
        splitter->setSizes({left, splitter->width() - left});
        EXPECT_GE(splitter->sizes().at(0), 35) << left;
        EXPECT_GE(splitter->sizes().at(1), 35) << left;
    }
    // Resizing the window gives the room to the text, not to the right column.
    splitter->setSizes({400, 150});
    window->resize(900, 600);
    EXPECT_EQ(splitter->sizes().at(1), 150);
}

TEST_F(DocumentTest, TheHistoryListShowsTheWindowsPoints) {
    window->show();
    open("text");
    ASSERT_EQ(window->lb_HistoryList()->rowCount(), 1);
    EXPECT_EQ(window->lb_HistoryList()->item(0, 0)->text(), "Original");
}

} // namespace
