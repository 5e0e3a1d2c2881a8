/*
 * Feeds key presses and pointer moves to the X display through XTestInput and checks what the
 * desktop functions then report.
 */
#include "ui/desktop/UniversalsDesk.h"

#include "platform/testing/XTestInput.h"

#include <QGuiApplication>
#include <QScreen>
#include <X11/keysym.h>
#include <gtest/gtest.h>

TEST(UniversalsDeskX11, HeldCtrlAndCAreTheirKeyCodesAscending) {
    XTestInput input;
    input.press(XK_Control_L);
    input.press(XK_c);
    EXPECT_EQ(UniversalsDesk::GetKeys(), (std::vector<int32_t>{8, 55}));
    input.release(XK_c);
    input.release(XK_Control_L);
    EXPECT_TRUE(UniversalsDesk::GetKeys().empty());
}

TEST(UniversalsDeskX11, TheCornerUnderThePointer) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        int32_t x, y, corner;
    };
    // With size 3 the top-left square covers offsets 0 to 2, so left + 2 gives 1 and left + 3
    // gives 0. QRect's right() and bottom() are the last pixels inside the screen, not the first
    // beyond it.
    const Case cases[] = {
        {screen.left() + 2, screen.top() + 2, 1}, {screen.left() + 3, screen.top(), 0},
        {screen.right(), screen.top() + 1, 2},    {screen.left(), screen.bottom(), 3},
        {screen.right(), screen.bottom(), 4},     {screen.center().x(), screen.center().y(), 0}};
    XTestInput input;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        input.moveTo(c.x, c.y);
        EXPECT_EQ(UniversalsDesk::GetMouseCorner(3), c.corner);
    }
}
