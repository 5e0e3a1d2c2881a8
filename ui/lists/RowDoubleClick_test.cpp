/*
 * Sends left clicks to a three-row table and collects the rows that the watcher reports. One test
 * covers a second click that is a double click alone, the other a second click preceded by its own
 * press.
 */
#include "ui/lists/RowDoubleClick.h"

#include "ui/lists/RowClickTestSupport.h"

#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

TEST(RowDoubleClick, BothClicksMustFallOnTheSameRow) {
    struct Case {
        const char* label;
        int first;
        int second;
        std::vector<int> rows; // double-clicked rows signalled
    };
    const Case cases[] = {
        {"one row", 1, 1, {1}},
        {"two rows", 0, 1, {}},
        {"below the last row", -1, -1, {}},
        {"from below onto a row", -1, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTableWidget list(3, 1);
        list.resize(200, 300);
        std::vector<int> rows;
        // The watcher makes itself a child of the list, which deletes it.
        new RowDoubleClick(list, [&](int row) { rows.push_back(row); });
        ClickRow(list, c.first, false);
        ClickRow(list, c.second, true);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(RowDoubleClick, ASecondClickThatComesWithItsOwnPressActsAlike) {
    // Platforms other than X11 send the second press before the double click.
    QTableWidget list(3, 1);
    list.resize(200, 300);
    std::vector<int> rows;
    new RowDoubleClick(list, [&](int row) { rows.push_back(row); });
    const QPoint at = list.visualRect(list.model()->index(2, 0)).center();
    ClickRow(list, 2, false);
    // With this press both remembered presses are on row 2 and the button is down, so the watcher
    // compares the double click with the older press.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at);
    ClickRow(list, 2, true);
    EXPECT_EQ(rows, std::vector<int>{2});
}
