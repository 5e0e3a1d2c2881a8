#include "ui/desktop/FrontData.h"

#include "common/ClipboardFunctions.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/X11Peer.h"
#include "ui/desktop/cSystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

const std::string kTerminalMessage =
    "Vorlane does not send copy and paste keystrokes to a terminal window, where Ctrl+C stops the "
    "program that is running. Copy the text yourself and use Filter Clipboard.";

class FrontData : public testing::Test {
protected:
    void SetUp() override { ClipboardFunctions::SystemClipboardSlot.Install(&clipboard); }
    void TearDown() override { ClipboardFunctions::SystemClipboardSlot.Reset(); }
    cSystemClipboard clipboard;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(FrontData, TheSelectionOfTheFrontApplicationIsCopiedAndReplaced) {
    X11Peer peer(QStringLiteral("hello world"));
    peer.send(QStringLiteral("select 6 5"));
    EXPECT_EQ(peer.text(), QStringLiteral("hello world"));

    EXPECT_EQ(ClipboardFunctions::vlCopyFrontData(false), "world");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "world");

    ClipboardFunctions::vlPasteFrontData("WORLD", false);
    EXPECT_EQ(peer.text(), QStringLiteral("hello WORLD"));
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "WORLD");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("WORLD"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FrontData, AnEmptySelectionGivesTheEmptyTextNeverTheOldCopy) {
    ClipboardFunctions::SetClipboardText("old copy", true);
    X11Peer peer(QStringLiteral("nothing selected"));
    peer.send(QStringLiteral("select 0 0"));
    EXPECT_EQ(peer.text(), QStringLiteral("nothing selected"));

    EXPECT_EQ(ClipboardFunctions::vlCopyFrontData(false), "");
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "old copy");
}

TEST_F(FrontData, NothingIsPastedOnceAnotherWindowIsActive) {
    X11Peer source(QStringLiteral("first"));
    source.send(QStringLiteral("select 0 5"));
    EXPECT_EQ(source.text(), QStringLiteral("first"));
    ASSERT_EQ(ClipboardFunctions::vlCopyFrontData(false), "first");

    X11Peer other(QStringLiteral("second"));
    other.send(QStringLiteral("select 0 6"));
    ClipboardFunctions::vlPasteFrontData("FIRST", false);
    EXPECT_EQ(other.text(), QStringLiteral("second"));
    EXPECT_EQ(source.text(), QStringLiteral("first"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "Msg");
    // The text waits on the clipboard for the user to paste it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("FIRST"));
}

TEST_F(FrontData, AnImageAnotherApplicationCopiedSurvivesDeactivation) {
    ClipboardFunctions::SetClipboardText("exported earlier", true);
    X11Peer peer(QStringLiteral("pictures"));
    const uint64_t before = clipboard.ChangeCount();
    peer.send(QStringLiteral("image"));
    peer.waitFor(QStringLiteral("image"));
    ASSERT_TRUE(waitUntil([&] { return clipboard.ChangeCount() != before; }));

    // Activation imports (no text: the copy stays), deactivation exports only a changed copy.
    ClipboardFunctions::ImportClipboard();
    ClipboardFunctions::ExportClipboardIfChanged();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    EXPECT_FALSE(data->hasText());
    EXPECT_EQ(ClipboardFunctions::GetClipboardText(false), "exported earlier");
}

TEST_F(FrontData, ATerminalGetsNoKeystrokeAndTheUserIsTold) {
    X11Peer terminal(QStringLiteral("make all"), QStringLiteral("xterm"));
    terminal.send(QStringLiteral("select 0 8"));
    EXPECT_EQ(terminal.text(), QStringLiteral("make all"));

    EXPECT_EQ(ClipboardFunctions::vlCopyFrontData(false), "");
    ClipboardFunctions::vlPasteFrontData("replaced", true);
    EXPECT_EQ(terminal.text(), QStringLiteral("make all"));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, kTerminalMessage);
    EXPECT_EQ(dialogs.shown[1].message, kTerminalMessage);
}
