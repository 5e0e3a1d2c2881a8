/*
 * Runs tables of points and rectangles through the corner and onscreen tests, most of them sitting
 * on an edge or one pixel beyond it, where an inclusive and an exclusive bound give different
 * answers.
 */
#include "platform/desktop/ScreenGeometry.h"

#include <gtest/gtest.h>

TEST(ScreenGeometry, CornersAreSquaresInsideTheScreenTestedInOrder) {
    const QRect screen(0, 0, 800, 600);
    struct Case {
        int32_t x, y, size, corner;
    };
    // With size 500 on 800 x 600 the top left square spans 0 to 499 both ways, so (400, 300) lies
    // in all four squares and gives 1. At x 600 it has left the two left squares, which gives 2;
    // at y 550 it has left the two top ones, which gives 3.
    const Case cases[] = {{2, 2, 3, 1},
                          {3, 0, 3, 0},
                          {797, 0, 3, 2},
                          {0, 599, 3, 3},
                          {799, 599, 3, 4},
                          {800, 600, 3, 0},
                          {-1, 0, 3, 0},
                          {400, 300, 3, 0},
                          // Zones larger than half the screen overlap; the lower code wins.
                          {400, 300, 500, 1},
                          {600, 300, 500, 2},
                          {100, 550, 500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " size " << c.size);
        EXPECT_EQ(ScreenGeometry::CornerAt(c.x, c.y, screen, c.size), c.corner);
    }
    // Corners follow the screen's origin: (101, 52) is 1 right of and 2 below (100, 50), inside a
    // square of 3.
    EXPECT_EQ(ScreenGeometry::CornerAt(101, 52, QRect(100, 50, 640, 480), 3), 1);
}

TEST(ScreenGeometry, ARectangleIsOnscreenWhenAnAvailableAreaHoldsIt) {
    // The second screen's available area leaves room for a panel at its top.
    const std::vector<QRect> areas{QRect(0, 0, 1024, 768), QRect(1024, 30, 800, 570)};
    struct Case {
        int32_t left, top, width, height, screen;
        bool onscreen;
    };
    // The second area ends at x 1824 and y 600. The rectangle from x 1000 to 1050 crosses the
    // border at 1024, so neither area holds it; indices 2 and -2 name no screen.
    const Case cases[] = {{0, 0, 1024, 768, 0, true},     {0, 0, 1025, 768, 0, false},
                          {0, 0, 1024, 769, 0, false},    {-1, 0, 10, 10, 0, false},
                          {0, -1, 10, 10, 0, false},      {1024, 30, 800, 570, 1, true},
                          {1024, 29, 800, 570, 1, false}, {1100, 100, 50, 50, 0, false},
                          {1100, 100, 50, 50, -1, true},  {1000, 100, 50, 50, -1, false},
                          {10, 10, 5, 5, 2, false},       {10, 10, 5, 5, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x"
                                        << c.height << " on " << c.screen);
        EXPECT_EQ(ScreenGeometry::IsOnscreen(c.left, c.top, c.width, c.height, c.screen, areas),
                  c.onscreen);
    }
    EXPECT_FALSE(ScreenGeometry::IsOnscreen(0, 0, 1, 1, -1, {}));
}
