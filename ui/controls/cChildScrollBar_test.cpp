/*
 * Checks that the switch silences the bar's own signal and that the bar leaves OldValue alone.
 */
#include "ui/controls/cChildScrollBar.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(cChildScrollBar, ValueChangesReachTheWindowOnlyWhileSwitchedOn) {
    cChildScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    QSignalSpy changes(&bar, &cChildScrollBar::ValueChanged);
    EXPECT_TRUE(bar.DoValueChanged);
    bar.DoValueChanged = false;
    bar.setValue(10);
    bar.OldValue = 10;
    EXPECT_EQ(changes.count(), 0);
    bar.DoValueChanged = true;
    // Must differ from 10, since Qt reports no change for an equal value.
    bar.setValue(11);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.OldValue, 10);
}
