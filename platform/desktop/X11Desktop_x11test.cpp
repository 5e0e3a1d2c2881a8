#include "DesktopLayer.h"
#include "X11Peer.h"
#include "XTestInput.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <X11/keysym.h>

TEST(X11Desktop, HeldKeysAreTheProgramsCodesAscending) {
    iDesktop& desktop = DesktopLayer::Get();
    ASSERT_TRUE(desktop.Available());
    EXPECT_TRUE(desktop.HeldKeys().empty());
    {
        XTestInput keys;
        keys.press(XK_Control_L);
        keys.press(XK_c);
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
    ASSERT_TRUE(waitUntil([&] { return desktop.ActiveWindow() == own.winId(); }));

    desktop.ActivateWindow(peer.window());
    EXPECT_TRUE(waitUntil([&] { return desktop.ActiveWindow() == peer.window(); }));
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
    DesktopLayer::Get().PostKeystroke(7, false); // x replaces the selection
    EXPECT_EQ(peer.waitFor(QStringLiteral("text ")), QStringLiteral("x"));
}
