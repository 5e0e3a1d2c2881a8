#include "ClipboardFunctions.h"

#include "ClipboardTestSupport.h"

#include <gtest/gtest.h>

TEST(ClipboardFunctions, CopyFollowsTheSystemOnlyWhenImportedOrExported) {
    FakeClipboard system;
    ClipboardFunctions::SetClipboardText("mine", false);
    EXPECT_FALSE(UniversalsDesk::ClipboardHasText());
    EXPECT_FALSE(system.text);

    system.text = "theirs \xC3\xA9";
    EXPECT_TRUE(UniversalsDesk::ClipboardHasText());
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "mine");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(true), "theirs \xC3\xA9");

    system.text.reset();
    ClipboardFunctions::ImportClipboard();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(true), "theirs \xC3\xA9");

    ClipboardFunctions::SetClipboardText("filtered", true);
    EXPECT_EQ(system.text, "filtered");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "filtered");
}

TEST(ClipboardFunctions, WithoutSystemClipboardOnlyTheCopyChanges) {
    ClipboardFunctions::SetClipboardText("alone", true);
    ClipboardFunctions::ImportClipboard();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(true), "alone");
    EXPECT_FALSE(UniversalsDesk::ClipboardHasText());
}
