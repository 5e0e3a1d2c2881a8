// The installed window layer on an X11 desktop with "the other application" (the peer): the
// desktop's own clipboard from start-up on, and a library filter's own hot key.
#include "app/WindowLayerTestSupport.h"
#include "app/application/Globals.h"
#include "common/ClipboardFunctions.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "platform/threads/Threads.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/hottasks/ReleaseKeysTestSupport.h"
#include "ui/statusbar/AppGlobalMenuCommands.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <memory>

TEST(WindowLayerX11, AnotherProgramsTextIsPastedAndADocumentsCopyReachesIt) {
    Started started;
    X11Peer peer(QStringLiteral("peer"));
    FrontDocument document;
    peer.send(QStringLiteral("copy from the peer"));
    ASSERT_TRUE(waitUntil([] { return UniversalsDesk::ClipboardHasText(); }));
    ASSERT_TRUE(waitUntil([] {
        return ClipboardFunctions::GetClipboardText(false) == "from the peer";
    })) << "the copy made while the program is in front is not what Paste pastes";
    ASSERT_TRUE(document.command("EditPaste"));
    EXPECT_EQ(document.text(), "from the peer");

    document.window->SetTextSelection(5, 8, false);
    ASSERT_TRUE(document.command("EditCopy"));
    peer.send(QStringLiteral("clipboard"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("clipboard ")), QStringLiteral("the"));
}

TEST(WindowLayerX11, FilterClipboardFiltersTheDesktopsTextInAFreshlyStartedApplication) {
    X11Peer peer(QStringLiteral("peer"));
    peer.send(QStringLiteral("copy a cat sat"));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->text() == "a cat sat"; }));
    Started started;
    RecordingWindows windows;
    windows.selection = {"Cat To Dog"};
    const AppServices installed = started.library.app.Services();
    AppServices withRecording = installed;
    withRecording.Windows = &windows;
    started.library.app.UseServices(std::move(withRecording));
    // Start-up takes the desktop's text in.
    ClipboardFunctions::ImportClipboard();
    Globals::FilterClipboard();
    started.library.app.UseServices(installed);
    peer.send(QStringLiteral("clipboard"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("clipboard ")), QStringLiteral("a dog sat"));
}

TEST(WindowLayerX11, ALibraryFiltersHotKeyFiltersThePeersSelectionAndTheNextTrayFilterToo) {
    Started started;
    Vorlane& app = started.library.app;
    auto trigger = std::make_shared<cHotTrigger>();
    trigger->SetHotKeys(std::vector<int32_t>{4, 55, 58}); // Ctrl+Alt+H
    app.GetFilterManager()
        .GetFiltersByName(std::vector<std::string>{"Cat To Dog"}, false)
        .at(0)
        ->SetHotTrigger(trigger);
    app.StartupHotTasks();
    X11Peer peer(QStringLiteral("a cat"));
    peer.send(QStringLiteral("select 0 5"));
    ASSERT_EQ(peer.text(), QStringLiteral("a cat"));
    // The keys are let go once the release-keys window shows, from the event loop it waits in.
    auto keys = std::make_unique<XTestInput>();
    {
        ReleaseKeysWatch watch([&] { keys.reset(); });
        keys->press(XK_Control_L);
        keys->press(XK_Alt_L);
        keys->press(XK_h);
        EXPECT_EQ(peer.waitFor(QStringLiteral("text ")), QStringLiteral("a dog"));
        EXPECT_TRUE(watch.Shown());
    }
    // The copy and paste keystrokes reached the peer; the hot key did not.
    peer.send(QStringLiteral("keys"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("keys ")), QStringLiteral("2"))
        << "the peer received the hot key";

    // The program is not the front application: a tray filter goes to the peer.
    AppGlobalMenuCommands tray;
    EXPECT_FALSE(tray.IsFront());
    peer.send(QStringLiteral("text one cat"));
    peer.send(QStringLiteral("select 0 7"));
    ASSERT_EQ(peer.text(), QStringLiteral("one cat"));
    tray.FilterApplyExternal({"Cat To Dog"});
    EXPECT_EQ(peer.text(), QStringLiteral("one dog"));
    app.ShutdownHotTasks();
}
