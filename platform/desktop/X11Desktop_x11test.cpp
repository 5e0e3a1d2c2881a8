#include "DesktopLayer.h"
#include "X11Peer.h"

#include <QWidget>
#include <gtest/gtest.h>

// Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Holds keys down through XTest, as a user would, and lets them go at the end.
class HeldKeys {
public:
    HeldKeys() : display_(XOpenDisplay(nullptr)) {}
    ~HeldKeys() {
        for (auto it = keys_.rbegin(); it != keys_.rend(); ++it)
            XTestFakeKeyEvent(display_, *it, False, CurrentTime);
        XSync(display_, False);
        XCloseDisplay(display_);
    }
    void press(KeySym symbol) {
        keys_.push_back(XKeysymToKeycode(display_, symbol));
        XTestFakeKeyEvent(display_, keys_.back(), True, CurrentTime);
        XSync(display_, False);
    }
    void moveTo(int x, int y) {
        XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
        XSync(display_, False);
    }

private:
    Display* display_;
    std::vector<unsigned> keys_;
};

} // namespace

TEST(X11Desktop, HeldKeysAreTheProgramsCodesAscending) {
    iDesktop& desktop = DesktopLayer::Get();
    ASSERT_TRUE(desktop.Available());
    EXPECT_TRUE(desktop.HeldKeys().empty());
    {
        HeldKeys keys;
        keys.press(XK_Control_L);
        keys.press(XK_c);
        EXPECT_EQ(desktop.HeldKeys(), (std::vector<int32_t>{8, 55}));
    }
    EXPECT_TRUE(desktop.HeldKeys().empty());
}

TEST(X11Desktop, ThePointerIsReadInScreenPixels) {
    HeldKeys input;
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
    DesktopLayer::Get().PostKeystroke(7, false); // x replaces the selection
    EXPECT_EQ(peer.waitFor(QStringLiteral("text ")), QStringLiteral("x"));
}
