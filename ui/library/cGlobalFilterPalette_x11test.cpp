// The palette under a window manager: a click in it leaves the other application active.
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/XTestInput.h"
#include "ui/library/GlobalFilterPalette.h"
#include "ui/library/LibraryWindowServicesTestSupport.h"
#include "ui/library/cFilterListBox.h"
#include "ui/library/cGlobalFilterPalette.h"

#include <QWindow>

#include <gtest/gtest.h>

// The palette is opened on top of a running peer window, then clicked with real pointer input
// instead of a synthetic Qt event, so the window manager takes part in the outcome.
TEST(GlobalFilterPalette, AClickInItLeavesTheOtherApplicationActive) {
    LibraryApplication shell;
    shell.Fill({LibraryFilter("a", "Misc", true), LibraryFilter("b", "Misc", true)});
    X11Peer peer(QStringLiteral("some text"));
    GlobalFilterPalette::Create();
    GlobalFilterPalette::Open();
    cGlobalFilterPalette& palette = *GlobalFilterPalette::Get();
    ASSERT_TRUE(
        waitUntil([&] { return palette.windowHandle() && palette.windowHandle()->isExposed(); }));
    // Opening alone must not have taken the activation, otherwise the check after the click would
    // prove nothing.
    ASSERT_EQ(DesktopLayer::Get().ActiveWindow(), peer.window());

    auto& list = *palette.findChild<cFilterListBox*>();
    const QPoint row = list.viewport()->mapToGlobal(list.visualItemRect(list.item(1, 0)).center());
    XTestInput input;
    input.moveTo(row.x(), row.y());
    input.click();
    // The selected "b" shows that the click reached the list, so an unchanged active window cannot
    // be put down to a missed click.
    EXPECT_TRUE(waitUntil([&] { return list.GetSelected() == std::vector<std::string>{"b"}; }));
    // This waits for a change that must not come, so a passing test uses up the whole limit.
    EXPECT_FALSE(
        waitUntil([&] { return DesktopLayer::Get().ActiveWindow() != peer.window(); }, 1000));
    GlobalFilterPalette::Close();
}
