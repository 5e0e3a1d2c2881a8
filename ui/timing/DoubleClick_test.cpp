#include "ui/timing/DoubleClick.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <gtest/gtest.h>

TEST(DoubleClick, IntervalComesFromTheStyleHintsInMicroseconds) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
    EXPECT_EQ(DoubleClick::GetMouseDoubleClickTime(), 400000);
}

TEST(DoubleClick, ClicksPairWithinToleranceAndInterval) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    const struct Click {
        int32_t x, y;
        bool doubleClick;
    } clicks[] = {
        {10, 10, false}, // the first click after start
        {15, 10, true},  // 5 pixels away still counts
        {15, 10, false}, // a third quick click starts a new pair
        {15, 10, true},  // and the fourth completes it
        {100, 100, false},
        {106, 100, false}, // 6 pixels away does not, and becomes the recorded click
        {106, 95, true},
    };
    for (const auto& click : clicks)
        EXPECT_EQ(DoubleClick::IsDoubleClick(click.x, click.y, 5), click.doubleClick)
            << click.x << "," << click.y;

    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    EXPECT_FALSE(DoubleClick::IsDoubleClick(1, 1, 5));
    EXPECT_FALSE(DoubleClick::IsDoubleClick(1, 1, 5)) << "too late for a double click";
}

TEST(DoubleClick, AClickInAnotherControlIsAFirstClick) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
    int first = 0;
    int second = 0;
    EXPECT_FALSE(DoubleClick::IsDoubleClick(10, 10, 5, &first));
    EXPECT_FALSE(DoubleClick::IsDoubleClick(10, 10, 5, &second));
    EXPECT_TRUE(DoubleClick::IsDoubleClick(10, 10, 5, &second));
}
