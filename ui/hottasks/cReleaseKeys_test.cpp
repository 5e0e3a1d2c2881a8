/*
 * Checks the dialog's look, the key readings that end its wait, and the time limit. FakeDesktop
 * supplies and counts the readings, while RecordingFront lists the calls made to the front
 * application. The 50 ms timer is the real one, so each further reading costs a real tick; only
 * the last test replaces the clock.
 */
#include "ui/hottasks/cReleaseKeys.h"

#include "ui/hottasks/HotTaskTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {
using Calls = std::vector<std::string>;
}

TEST(cReleaseKeys, LooksAsDrawn) {
    RecordingFront front;
    cReleaseKeys window(front);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vorlane Hot Task"));
    EXPECT_EQ(window.size(), QSize(400, 44));
    EXPECT_FALSE(window.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QLabel* message = window.st_Message();
    ASSERT_NE(message, nullptr);
    // The label must be reachable by its object name as well as through the accessor.
    EXPECT_EQ(message, window.findChild<QLabel*>(QStringLiteral("st_Message")));
    EXPECT_EQ(message->text(),
              QStringLiteral("Please release all keys on your keyboard to continue."));
    EXPECT_EQ(message->geometry(), QRect(12, 12, 376, 20));
    EXPECT_TRUE(message->font().bold());
    window.show();
    // The picture is saved only when the environment variable names a folder; otherwise the test
    // writes nothing.
    const QString picture = QString::fromUtf8(qgetenv("VORLANE_SCREENSHOT_DIR"));
    if (!picture.isEmpty()) {
        EXPECT_TRUE(window.grab().save(picture + QStringLiteral("/cReleaseKeys.png")));
    }
}

TEST(cReleaseKeys, WaitsForTheKeysToBeReleased) {
    struct Case {
        const char* label;
        std::deque<Keys> readings; // then no key
    };
    const Case cases[] = {
        {"no key down: the wait ends at once", {}},
        {"the last key released ends the wait", {{9}, {9, 10}, {10}}},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        desktop.script = c.readings;
        RecordingFront front;
        cReleaseKeys window(front);
        window.NotifyUser();
        EXPECT_FALSE(window.isVisible()) << c.label;
        // One reading more than scripted, the empty one that ends the wait: {9}, {9, 10}, {10} and
        // then nothing make 4, one before the loop and three on ticks.
        EXPECT_EQ(desktop.keyReadings, int(c.readings.size()) + 1) << c.label;
        EXPECT_EQ(front.calls, (Calls{"RecordFront", "RestoreFront"})) << c.label;
    }
}

TEST(cReleaseKeys, GivesUpAfterFiveSeconds) {
    FakeDesktop desktop;
    // The key is never released, so only the clock can end the wait.
    desktop.keys = {9};
    RecordingFront front;
    // Each look at the clock is a second later: the first tick after five seconds ends the wait,
    // and then the keys are not read again.
    std::chrono::milliseconds now{0};
    cReleaseKeys window(front, [&] { return now += std::chrono::seconds(1); });
    window.NotifyUser();
    EXPECT_FALSE(window.isVisible());
    // The start is read at 1 s. The looks at 2, 3, 4 and 5 s find 1 to 4 s gone and read the keys;
    // the look at 6 s finds 5 s gone and stops before a fifth reading.
    EXPECT_EQ(desktop.keyReadings, 4);
    EXPECT_EQ(front.calls, (Calls{"RecordFront", "RestoreFront"}));
}
