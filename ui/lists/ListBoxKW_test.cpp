/*
 * Drives the list's key handling on a small fixed set of rows. Most tests call Event_KeyDown
 * directly and move a replaced clock, so the one-second limit is checked without waiting; others
 * send Qt key events to cover the way through keyPressEvent as well. Selection, beeps and the
 * handler's calls are the observed results.
 */
#include "ui/lists/ListBoxKW.h"

#include "ui/lists/ListBoxExt.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Apple, Abacus and Banana with type-ahead on, a clock the test moves and a counted beep.
struct Fixture {
    ListBoxKW list;
    int64_t now = 1000;
    int beeps = 0;
    Fixture() {
        list.setColumnCount(1);
        list.TypeLookup = true;
        // Both lambdas work on the fixture's own fields, so a test moves time by changing now and
        // reads the count from beeps.
        list.Ticks = [this] { return now; };
        list.Beep = [this] { ++beeps; };
        ListBoxExt::AddRows(list, {"Apple", "Abacus", "Banana"});
    }
};

} // namespace

TEST(ListBoxKW, TypeAheadWithinASecond) {
    struct Step {
        const char* key;
        int64_t ticksLater;
        int selected;
        int beeps;
    } steps[] = {
        {"a", 0, 0, 0},   // Apple
        {"b", 30, 1, 0},  // "ab": Abacus
        {"b", 61, 2, 0},  // more than a second later: "b", Banana
        {"x", 120, 2, 1}, // no row: beep, selection kept
        {"a", 60, 2, 2},  // exactly a second later still extends: "xa" beeps again
    };
    Fixture f;
    for (const auto& step : steps) {
        // The delays add up, giving the ticks 1000, 1030, 1091, 1211 and 1271. At the last one,
        // 1211 is not less than 1271 - 60, so the text is kept.
        f.now += step.ticksLater;
        EXPECT_TRUE(f.list.Event_KeyDown(step.key, false));
        EXPECT_EQ(ListBoxExt::ListIndex(f.list), step.selected) << step.key;
        EXPECT_EQ(f.beeps, step.beeps) << step.key;
    }
}

TEST(ListBoxKW, TheFoundRowBecomesTheFirstVisibleRow) {
    Fixture f;
    f.list.resize(150, 40);
    ListBoxExt::AddRows(f.list, {"c1", "c2", "c3", "c4", "c5", "c6"});
    f.list.show();
    f.list.Event_KeyDown("c", false);
    f.now += 10;
    f.list.Event_KeyDown("4", false);
    // The three fixture rows come first, so "c4" is row 3 + 3 = 6; "c" alone had found row 3.
    EXPECT_EQ(ListBoxExt::ListIndex(f.list), 6);
    EXPECT_EQ(ListBoxExt::ScrollPosition(f.list), 6);
}

TEST(ListBoxKW, KeysItDoesNotTakeGoToTheWindow) {
    Fixture f;
    QStringList raised;
    f.list.KeyDown = [&](const QString& key) {
        raised << key;
        return true;
    };
    // A carriage return has a code below 32, so it goes to the handler even while type-ahead is
    // on.
    EXPECT_TRUE(f.list.Event_KeyDown("\r", false));
    f.list.TypeLookup = false;
    EXPECT_TRUE(f.list.Event_KeyDown("b", false));
    EXPECT_EQ(raised, (QStringList{"\r", "b"}));
    EXPECT_EQ(ListBoxExt::ListIndex(f.list), -1);
    f.list.KeyDown = nullptr;
    EXPECT_FALSE(f.list.Event_KeyDown("b", false)) << "no handler: the list's own handling";
}

TEST(ListBoxKW, CtrlASelectsAllEvenWithoutTypeAhead) {
    Fixture f;
    f.list.SetMultipleSelection(true);
    f.list.TypeLookup = false;
    QTest::keyClick(&f.list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ListBoxExt::SelectedCount(f.list), 3);
}

TEST(ListBoxKW, AnEmptyListBeepsAtEveryPrintableKey) {
    Fixture f;
    ListBoxExt::DeleteAllRows(f.list);
    QTest::keyClicks(&f.list, "ab");
    EXPECT_EQ(f.beeps, 2);
}
