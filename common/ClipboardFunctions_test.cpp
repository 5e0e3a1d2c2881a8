/*
 * Checks when text passes between the program's copy and the system clipboard, and when it must
 * not. The copy is process-wide and outlives a test, so each test first sets or imports a text of
 * its own. Where a fake system clipboard exists, writing its text field directly plays another
 * application.
 */
#include "common/ClipboardFunctions.h"
#include "common/ClipboardTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ClipboardFunctions, CopyFollowsTheSystemOnlyWhenImportedOrExported) {
    FakeSystemClipboard system;
    ClipboardFunctions::SetClipboardText("mine", false);
    EXPECT_FALSE(UniversalsDesk::ClipboardHasText());
    EXPECT_FALSE(system.text);

    system.text = "theirs \xC3\xA9";
    EXPECT_TRUE(UniversalsDesk::ClipboardHasText());
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "mine");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(true), "theirs \xC3\xA9");

    // With no text there, neither the explicit import nor the one inside GetClipboardText may
    // empty the copy.
    system.text.reset();
    ClipboardFunctions::ImportClipboard();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(true), "theirs \xC3\xA9");

    ClipboardFunctions::SetClipboardText("filtered", true);
    EXPECT_EQ(system.text, "filtered");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "filtered");
}

// No fake is created here, so exports and imports find an empty slot and must pass quietly.
TEST(ClipboardFunctions, WithoutSystemClipboardOnlyTheCopyChanges) {
    ClipboardFunctions::SetClipboardText("alone", true);
    ClipboardFunctions::ImportClipboard();
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(true), "alone");
    EXPECT_FALSE(UniversalsDesk::ClipboardHasText());
}

TEST(ClipboardFunctions, AnUnchangedCopyNeverReplacesWhatAnotherApplicationCopied) {
    FakeSystemClipboard system;
    system.text = "theirs";
    ClipboardFunctions::ImportClipboard();
    // Another application puts an image on the clipboard: no text any more.
    system.text.reset();
    // The import lowered the flag, so nothing goes out; a wrong export would show as a text in the
    // fake.
    ClipboardFunctions::ExportClipboardIfChanged();
    EXPECT_FALSE(system.text);

    ClipboardFunctions::SetClipboardText("mine", false);
    ClipboardFunctions::ExportClipboardIfChanged();
    EXPECT_EQ(system.text, "mine");
    // The export just made lowered the flag again, so the next conditional export must leave this
    // text alone.
    system.text = "newer";
    ClipboardFunctions::ExportClipboardIfChanged();
    EXPECT_EQ(system.text, "newer");

    ClipboardFunctions::SetClipboardText("exported", true);
    system.text = "newest";
    ClipboardFunctions::ExportClipboardIfChanged();
    EXPECT_EQ(system.text, "newest");
}
