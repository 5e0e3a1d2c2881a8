/*
 * Tests the hot key field together with its capture timer, without a real keyboard. A scripted
 * desktop supplies the held keys, and the capture tests call the timer's Event_Action directly, so
 * each tick consumes one script entry and no test waits for the 50 ms period. Results are read
 * back through the field's keys and text.
 */
#include "ui/fields/cKeyEditField.h"

#include "common/KeyNames.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/desktop/layer/UnavailableDesktop.h"
#include "ui/fields/cKeyEditFieldTimer.h"

#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A desktop whose held keys follow a script, one answer per reading.
class ScriptedKeys : public UnavailableDesktop {
public:
    // Puts itself in the desktop slot for its lifetime, so the timer's readings come from the
    // script. The destructor empties the slot again.
    ScriptedKeys() { DesktopLayer::Slot.Install(this); }
    ~ScriptedKeys() override { DesktopLayer::Slot.Reset(); }
    bool Available() const override { return true; }
    std::vector<int32_t> HeldKeys() override {
        ++readings;
        // Runs in the middle of a reading, which lets a test call into the timer while a tick is
        // under way.
        if (duringReading)
            duringReading();
        // A script that has run out reads as no key held, so one more tick finishes a capture
        // without needing a closing {} entry.
        if (script.empty())
            return {};
        auto keys = script.front();
        script.pop_front();
        return keys;
    }

    std::deque<std::vector<int32_t>> script;
    std::function<void()> duringReading;
    int readings = 0;
};

class KeyField : public testing::Test {
protected:
    void SetUp() override { Universals::InitializeKeyNames(); }
    cKeyEditFieldTimer& timer() { return *field.findChild<cKeyEditFieldTimer*>(); }
    void tick(size_t times) {
        for (size_t i = 0; i < times; ++i)
            timer().Event_Action();
    }
    // Declared before the field so that the scripted desktop is installed before the field is
    // built and removed only after the field is destroyed.
    ScriptedKeys keys;
    cKeyEditField field;
};

} // namespace

TEST_F(KeyField, ShowsEachNameFollowedByABlankAndHandsOutCopies) {
    std::vector<int32_t> given{3, 55, 56};
    field.SetKeys(given);
    EXPECT_EQ(field.text(), QStringLiteral("Ctrl Shift f "));
    // Changing the caller's vector, and later the returned one, must not reach the field's own
    // keys.
    given.push_back(1);
    std::vector<int32_t> out = field.GetKeys();
    EXPECT_EQ(out, (std::vector<int32_t>{3, 55, 56}));
    out.clear();
    EXPECT_EQ(field.GetKeys().size(), 3u);

    // Codes without a name still count as keys: each shows an empty name and its blank, hence two
    // blanks for two codes.
    field.SetKeys({200, -1});
    EXPECT_EQ(field.text(), QStringLiteral("  "));
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{200, -1}));
    field.SetKeys({});
    EXPECT_EQ(field.text(), QString());
    field.SetKeys({3});
    field.ClearKeys();
    EXPECT_EQ(field.text(), QString());
    EXPECT_TRUE(field.GetKeys().empty());
}

TEST_F(KeyField, ModifiersShowBeforeTheKeyInTheDesktopsOrder) {
    const std::pair<std::vector<int32_t>, const char*> cases[] = {
        {{4, 55, 58}, "Ctrl Alt h "},
        {{59, 4, 56, 58}, "Alt Shift Super h "},
        {{61, 60, 62, 55, 4}, "Ctrl Alt(R) Shift(R) Super(R) h "},
    };
    for (const auto& [keys, shown] : cases) {
        field.SetKeys(keys);
        EXPECT_EQ(field.text(), QString::fromLatin1(shown));
        EXPECT_EQ(field.GetKeys(), keys) << "only the display is ordered";
    }
}

TEST_F(KeyField, TypingNeverChangesTheText) {
    field.SetKeys({3});
    field.show();
    field.setFocus();
    QTest::keyClicks(&field, "abc");
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("f "));
}

TEST_F(KeyField, TheTimerRunsOnlyWhileTheFieldHasTheFocus) {
    EXPECT_FALSE(timer().IsRunning());
    field.show();
    field.activateWindow();
    field.setFocus();
    QApplication::setActiveWindow(&field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    EXPECT_TRUE(timer().IsRunning());
    field.clearFocus();
    EXPECT_FALSE(timer().IsRunning());
}

TEST_F(KeyField, ACombinationIsTheUnionOfTheTicksUntilNoKeyIsHeld) {
    field.SetKeys({12});
    // The ticks gather {55, 56}, then add 3, then add 5. Releasing 3 in the third reading does not
    // remove it, and the fifth reading still holds 5, so nothing is handed over until the sixth
    // tick reads an empty script.
    keys.script = {{55, 56}, {3, 55, 56}, {55, 56}, {5, 55, 56}, {5}};
    tick(5);
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{12})) << "committed while keys were held";
    tick(1);
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{3, 5, 55, 56}));
    EXPECT_EQ(field.text(), QStringLiteral("Ctrl Shift f g "));
    // Further ticks with no key held and an empty capture must not overwrite the field with an
    // empty combination.
    tick(3);
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{3, 5, 55, 56}));
}

TEST_F(KeyField, CapsLockAndKeypadEnterNeverCount) {
    // The first reading starts no capture, so the empty one has nothing to hand over. The third
    // adds only 3, and the fourth, Caps Lock alone, counts as no key held and commits {3}.
    keys.script = {{57, 76}, {}, {3, 57, 76}, {57}};
    tick(2);
    EXPECT_TRUE(field.GetKeys().empty());
    tick(2);
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{3}));
}

TEST_F(KeyField, DeleteClearsOnlyWhenNoCaptureIsUnderWay) {
    field.SetKeys({3});
    // Delete wins over the other key in the same reading: the field is cleared and 55 does not
    // start a capture.
    keys.script = {{51, 55}};
    tick(1);
    EXPECT_TRUE(field.GetKeys().empty());
    EXPECT_EQ(field.text(), QString());

    // Here 55 has already begun a capture, so Delete in the second reading is ignored and {55} is
    // committed on the third.
    keys.script = {{55}, {51, 55}, {}};
    tick(3);
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{55}));
}

TEST_F(KeyField, NoTickStartsWhileAnotherRuns) {
    keys.script = {{3}, {}};
    keys.duringReading = [&] {
        keys.duringReading = nullptr;
        timer().Event_Action();
    };
    tick(1);
    // The nested call returned before reading, so the empty entry is still in the script and the
    // next tick uses it to commit {3}.
    EXPECT_EQ(keys.readings, 1);
    tick(1);
    EXPECT_EQ(field.GetKeys(), (std::vector<int32_t>{3}));
}
