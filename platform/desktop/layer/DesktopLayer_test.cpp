#include "platform/desktop/layer/DesktopLayer.h"

#include <gtest/gtest.h>

namespace {

int opened = 0;
int rung = 0;

void countRing() {
    ++rung;
}

// An opener that finds no desktop, as the X11 one does without an X11 display.
std::unique_ptr<iDesktop> openNone() {
    ++opened;
    return nullptr;
}

} // namespace

// One test: the run's desktop is opened once per process.
TEST(DesktopLayer, WithoutADesktopToOpenTheDesktopDoesNothingButRingTheBellItWasGiven) {
    DesktopLayer::OpenerSlot.Install(&openNone);
    DesktopLayer::BellSlot.Install(&countRing);
    iDesktop& desktop = DesktopLayer::Get();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(desktop.Available());
    EXPECT_TRUE(desktop.HeldKeys().empty());
    EXPECT_FALSE(desktop.Pointer());
    desktop.PostKeystroke(8, true);
    EXPECT_EQ(desktop.ActiveWindow(), 0u);
    desktop.ActivateWindow(42);
    EXPECT_TRUE(desktop.WindowClass(42).empty());
    desktop.Beep();
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(&DesktopLayer::Get(), &desktop);
    EXPECT_EQ(opened, 1) << "opened once for the run";
    DesktopLayer::OpenerSlot.Reset();
    DesktopLayer::BellSlot.Reset();
}
