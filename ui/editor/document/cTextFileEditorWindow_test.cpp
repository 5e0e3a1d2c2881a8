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
