// The window's part of its history: stopping the running task, failures shown to the user and
// the history folder removed when the window closes. The history itself is tested on the
// document alone.
#include "common/Universals.h"
#include "ui/editor/document/DocumentTestSupport.h"

TEST_F(DocumentTest, AStopRequestEndsTheRunningFilterAndNeverReachesTheNextTask) {
    open(std::string(100, 'a'));
    auto first = std::make_shared<UpperCaseFilter>(10);
    ASSERT_TRUE(FilterTestTask::Post(window->GetDocument(), first, 0, 100));
    Universals::Yield();
    EXPECT_TRUE(window->_mStopFiltering_Action());
    ASSERT_TRUE(waitIdle());
    EXPECT_LT(first->Steps, 10);
    EXPECT_EQ(text().substr(0, 10), std::string(10, 'A'));
    EXPECT_EQ(text().back(), 'a');
    // A stop left over from an earlier task is cleared when the next one is posted.
    window->_mStopFiltering_Action();
    auto second = std::make_shared<UpperCaseFilter>(10);
    apply(second, 0, 100);
    EXPECT_EQ(second->Steps, 10);
    EXPECT_EQ(text(), std::string(100, 'A'));
}

TEST_F(DocumentTest, AFilterThatRaisesLeavesItsTextAndShowsOneError) {
    open("abc");
    apply(std::make_shared<RaisingFilter>(), 1, 2);
    EXPECT_FALSE(window->GetIsBusy());
    EXPECT_EQ(text(), "a#c");
    EXPECT_EQ(messages(), (std::vector<std::string>{"The filter failed."}));
    undo();
    EXPECT_EQ(text(), "abc");
}

TEST_F(DocumentTest, ClosingRemovesTheWindowsFolderOnly) {
    open("abc");
    apply(std::make_shared<UpperCaseFilter>(), 0, 3);
    auto other = std::make_unique<cTextFileEditor>();
    other->SetText("xyz");
    other->PostOriginal();
    for (int pass = 0; pass < 1000 && other->GetIsBusy(); ++pass)
        Universals::Yield();
    ASSERT_TRUE(
        FilterTestTask::Post(other->GetDocument(), std::make_shared<UpperCaseFilter>(), 0, 3));
    for (int pass = 0; pass < 1000 && other->GetIsBusy(); ++pass)
        Universals::Yield();
    const auto mine = historyFolder();
    const auto theirs = mine.parent_path() / other->GetUUID();
    ASSERT_TRUE(std::filesystem::is_directory(mine));
    ASSERT_TRUE(std::filesystem::is_directory(theirs));
    window->MakeClean();
    window->close();
    EXPECT_FALSE(std::filesystem::exists(mine));
    EXPECT_TRUE(std::filesystem::is_directory(theirs));
    other->MakeClean();
    other->close();
    EXPECT_FALSE(std::filesystem::exists(theirs));
    EXPECT_TRUE(std::filesystem::is_directory(mine.parent_path()));
}
