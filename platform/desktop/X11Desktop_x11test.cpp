/*
 * Runs the desktop against a live X server, with other X clients standing in for the user and for
 * other programs: a peer window, synthetic input, a bell listener and a second X11Desktop. The
 * tests reach the desktop through DesktopLayer, and its requests travel on a different connection
 * from the ones that cause or observe the effect. Where nothing orders the two connections, a test
 * polls or syncs before it compares.
 */
#include "platform/desktop/X11Desktop.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"

#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <memory>

TEST(X11Desktop, HeldKeysAreTheProgramsCodesAscending) {
    iDesktop& desktop = DesktopLayer::Get();
    ASSERT_TRUE(desktop.Available());
    EXPECT_TRUE(desktop.HeldKeys().empty());
    {
        XTestInput keys;
        keys.press(XK_Control_L);
        keys.press(XK_c);
        // Ctrl is pressed first, yet its code 55 comes after c's 8: the result is sorted by code,
        // not by order of pressing.
        EXPECT_EQ(desktop.HeldKeys(), (std::vector<int32_t>{8, 55}));
    }
    EXPECT_TRUE(desktop.HeldKeys().empty());
}

TEST(X11Desktop, ThePointerIsReadInScreenPixels) {
    XTestInput input;
    input.moveTo(17, 23);
    const auto point = DesktopLayer::Get().Pointer();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 17);
    EXPECT_EQ(point->y, 23);
}

TEST(X11Desktop, TheWindowManagersActiveWindowIsReadAndSet) {
    iDesktop& desktop = DesktopLayer::Get();
    X11Peer peer(QStringLiteral("other"));
    EXPECT_EQ(desktop.ActiveWindow(), peer.window());

    QWidget own;
    own.setWindowTitle(QStringLiteral("own"));
    ASSERT_TRUE(showActive(own));
    // Qt's view of the active window and the window manager's property can change at different
    // moments, so the property is polled.
    ASSERT_TRUE(waitUntil([&] { return desktop.ActiveWindow() == own.winId(); }));

    // Activation is only a request sent to the window manager; when the call returns, the focus
    // may not have moved yet.
    desktop.ActivateWindow(peer.window());
    EXPECT_TRUE(waitUntil([&] { return desktop.ActiveWindow() == peer.window(); }));
}

TEST(X11Desktop, TheBellRingsOnTheDisplay) {
    // Another client hears the server's bell as a user would, through XKB's bell notices.
    int eventBase = 0;
    int reason = 0;
    Display* listener = XkbOpenDisplay(nullptr, &eventBase, nullptr, nullptr, nullptr, &reason);
    ASSERT_NE(listener, nullptr) << "XKB unavailable: " << reason;
    XkbSelectEvents(listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // The selection has to be in force at the server before the bell rings on the other
    // connection, or the notice would be missed.
    XSync(listener, False);
    DesktopLayer::Get().Beep();
    bool rung = false;
    EXPECT_TRUE(waitUntil([&] {
        while (XPending(listener) > 0) {
            XEvent event;
            XNextEvent(listener, &event);
            // XKB reports its events under one core event type, eventBase; the kind is told by
            // xkb_type.
            if (event.type == eventBase &&
                reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify)
                rung = true;
        }
        return rung;
    }));
    XCloseDisplay(listener);
}

TEST(X11Desktop, AWindowNamesItsClass) {
    X11Peer peer(QStringLiteral("shell"), QStringLiteral("xterm"));
    const auto names = DesktopLayer::Get().WindowClass(peer.window());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "xterm");
    EXPECT_TRUE(DesktopLayer::Get().WindowClass(0).empty());
}

TEST(X11Desktop, AKeystrokeReachesTheActiveWindow) {
    X11Peer peer(QStringLiteral("abc"));
    peer.send(QStringLiteral("select 0 3"));
    ASSERT_EQ(peer.text(), QStringLiteral("abc")); // the selection is made before the key comes
    DesktopLayer::Get().PostKeystroke(7, false);   // x replaces the selection
    EXPECT_EQ(peer.waitFor(QStringLiteral("text ")), QStringLiteral("x"));
}

TEST(X11Desktop, AGrabbedKeyIsHeldButNoWindowReceivesItAndAnotherProgramCannotTakeIt) {
    iDesktop& desktop = DesktopLayer::Get();
    X11Peer peer(QStringLiteral("abc"));
    const KeyCombination ctrlAltH{4, 55, 58};
    // GrabKeys returns the combinations it could not take, so an empty result means success.
    ASSERT_TRUE(desktop.GrabKeys({ctrlAltH}).empty());
    const std::unique_ptr<X11Desktop> otherProgram = X11Desktop::Open();
    ASSERT_TRUE(otherProgram);
    EXPECT_EQ(otherProgram->GrabKeys({ctrlAltH}), std::vector<KeyCombination>{ctrlAltH});
    {
        XTestInput keys;
        keys.press(XK_Control_L);
        keys.press(XK_Alt_L);
        keys.press(XK_h);
        // A passive grab diverts the key's events but not the keyboard state that HeldKeys
        // queries. The codes in ctrlAltH are ascending, so they compare directly.
        EXPECT_EQ(desktop.HeldKeys(), ctrlAltH);
    }
    // The h alone is not taken: it reaches the peer, after the taken one would have.
    {
        XTestInput keys;
        keys.press(XK_h);
    }
    EXPECT_EQ(peer.waitFor(QStringLiteral("text ")), QStringLiteral("abch"));
    peer.send(QStringLiteral("keys"));
    EXPECT_EQ(peer.waitFor(QStringLiteral("keys ")), QStringLiteral("1"));

    // Given up, the key is the other program's to take, and reaches windows again.
    EXPECT_TRUE(desktop.GrabKeys({}).empty());
    // This succeeds only because the empty GrabKeys before it has released the key and synced with
    // the server.
    EXPECT_TRUE(otherProgram->GrabKeys({ctrlAltH}).empty());
    EXPECT_TRUE(otherProgram->GrabKeys({}).empty());
    {
        XTestInput keys;
        keys.press(XK_Control_L);
        keys.press(XK_Alt_L);
        keys.press(XK_h);
    }
    // The presses travel on a connection of their own and change no text to wait for: ask
    // until the peer has counted them.
    QString counted;
    // At most 250 questions with 20 ms between them, so the pauses add up to about five seconds
    // before the test gives up.
    for (int asked = 0; asked < 250 && counted != QStringLiteral("2"); ++asked) {
        if (asked > 0)
            QThread::msleep(20);
        peer.send(QStringLiteral("keys"));
        counted = peer.waitFor(QStringLiteral("keys "));
    }
    EXPECT_EQ(counted, QStringLiteral("2"));
}
