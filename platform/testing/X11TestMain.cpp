// GoogleTest main for tests of the X11 desktop: each test process gets an X server of its own
// with a window manager, and the application runs on Qt's X11 platform. Listing the tests needs
// no server.
#include "platform/desktop/X11Desktop.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/testing/X11Session.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    X11Session session;
    // The session is the X server just started, whatever session the tests were started from.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_SESSION_TYPE");
    qputenv("QT_QPA_PLATFORM", "xcb");
    DesktopLayer::SetOpener(&X11Desktop::OpenForRun);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
