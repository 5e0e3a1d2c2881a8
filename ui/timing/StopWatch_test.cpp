/*
 * Checks the task timers through what they show in message boxes and put on the clipboard. The
 * totals are shared by the whole process, so each test resets them before it starts.
 */
#include "ui/timing/StopWatch.h"

#include "platform/testing/ScriptedDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(StopWatch, ClearedTasksShowAndCopyZero) {
    ScriptedDialogs dialogs;
    StopWatch::swResetTaskTimers();
    StopWatch::swShowTaskTotal("never cleared");
    StopWatch::swClearTask("load");
    StopWatch::swClearTask("filter");
    StopWatch::swShowTaskTotal("load");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "0");
    EXPECT_EQ(dialogs.shown[1].message, "0");
    StopWatch::swTaskSecsToClipboard();
    // Tasks come out sorted by name, not in the order they were cleared, so "filter" precedes
    // "load".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "filter\t0\t0\t0\r\nload\t0\t0\t0\r\n");
}

TEST(StopWatch, WithoutTasksTheClipboardKeepsItsContents) {
    StopWatch::swResetTaskTimers();
    QGuiApplication::clipboard()->setText("kept");
    StopWatch::swTaskSecsToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}
