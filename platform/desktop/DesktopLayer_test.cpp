/*
 * Checks that, where no X11 desktop can be opened, the chosen desktop answers queries with
 * nothing, accepts keystrokes and activations without effect, and stays one object.
 */
#include "DesktopLayer.h"

#include <gtest/gtest.h>

TEST(DesktopLayer, WithoutAnX11DisplayTheDesktopDoesNothing) {
    iDesktop& desktop = DesktopLayer::Get();
    EXPECT_FALSE(desktop.Available());
    EXPECT_TRUE(desktop.HeldKeys().empty());
    EXPECT_FALSE(desktop.Pointer());
    desktop.PostKeystroke(8, true);
    EXPECT_EQ(desktop.ActiveWindow(), 0u);
    desktop.ActivateWindow(42);
    EXPECT_TRUE(desktop.WindowClass(42).empty());
    EXPECT_EQ(&DesktopLayer::Get(), &desktop);
}
