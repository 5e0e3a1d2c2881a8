// The application's commands on the selection of "the other application" (the peer), through
// the desktop's copy and paste keystrokes.
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/Globals.h"
#include "common/ClipboardFunctions.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/X11Peer.h"
#include "ui/desktop/DesktopFrontApplication.h"
#include "ui/desktop/cSystemClipboard.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class FrontApplication : public testing::Test {
protected:
    void SetUp() override {
        ClipboardFunctions::SystemClipboardSlot.Install(&clipboard);
        library.UseServices({.Windows = &windows, .DesktopFront = &front});
    }
    void TearDown() override { ClipboardFunctions::SystemClipboardSlot.Reset(); }
    std::vector<std::string> messages() const { return dialogs.Messages(); }
    cSystemClipboard clipboard;
    Library library;
    RecordingWindowServices windows;
    DesktopFrontApplication front;
    ScriptedDialogs dialogs;
};

// The peer with the whole of its text selected.
struct SelectedPeer {
    explicit SelectedPeer(const QString& text) : peer(text) {
        peer.send(QStringLiteral("select 0 %1").arg(text.size()));
        EXPECT_EQ(peer.text(), text);
    }
    X11Peer peer;
};

} // namespace

TEST_F(FrontApplication, TheExternalCommandsFilterCountAndExtractThePeersSelection) {
    {
        SelectedPeer selected(QStringLiteral("a cat sat"));
        Globals::FilterApplyExternal(Globals::NamesToFilterList({"Cat To Dog"}));
        EXPECT_EQ(selected.peer.text(), QStringLiteral("a dog sat"));
    }
    {
        SelectedPeer selected(QStringLiteral("cat, cat, cat"));
        Globals::FilterCountExternal(Globals::NamesToFilterList({"Cat To Dog"}));
        EXPECT_EQ(selected.peer.text(), QStringLiteral("cat, cat, cat"));
        EXPECT_EQ(messages(), (std::vector<std::string>{"3 matches were found."}));
    }
    {
        SelectedPeer selected(QStringLiteral("say x=1 then"));
        Globals::FilterExtractExternal(Globals::NamesToFilterList({"Swap Pairs"}));
        // Each extracted match ends with an LF, which the peer's one-line field drops.
        EXPECT_EQ(selected.peer.text(), QStringLiteral("x=1"));
    }
}

TEST_F(FrontApplication, AHotFilterPastesTheChoiceAndACancelPastesNothing) {
    {
        SelectedPeer selected(QStringLiteral("a cat"));
        Globals::DoHotFilter(false);
        EXPECT_EQ(windows.calls, (std::vector<std::string>{"UserSelectFilter 0"}));
        EXPECT_EQ(selected.peer.text(), QStringLiteral("a cat"));
    }
    windows.selection = {"Cat To Dog"};
    SelectedPeer selected(QStringLiteral("a cat"));
    Globals::DoHotFilter(false);
    // The paste keystrokes reach the peer through the X server, which may deliver them after a
    // command the test sends now: the peer's report of its changed text is what to wait for.
    EXPECT_EQ(selected.peer.waitFor(QStringLiteral("text ")), QStringLiteral("a dog"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrontApplication, RestoreFrontActivatesTheRecordedWindowOnce) {
    X11Peer peer(QStringLiteral("front"));
    Globals::RecordFront();
    QWidget own;
    ASSERT_TRUE(showActive(own));
    EXPECT_TRUE(Globals::RestoreFront());
    EXPECT_TRUE(waitUntil([&] { return DesktopLayer::Get().ActiveWindow() == peer.window(); }));
    EXPECT_FALSE(Globals::RestoreFront());
}
