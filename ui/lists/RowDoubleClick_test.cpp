#include "RowDoubleClick.h"

#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A left-button press at the row (-1: below the last row), followed by the double click when
// it is the second press of a double click.
void press(QTableWidget& list, int row, bool second) {
    QWidget* viewport = list.viewport();
    const QPoint at = row >= 0 ? list.visualRect(list.model()->index(row, 0)).center()
                               : QPoint(5, viewport->height() - 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    if (second) {
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &doubleClick);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

} // namespace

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
        new RowDoubleClick(list, [&](int row) { rows.push_back(row); });
        press(list, c.first, false);
        press(list, c.second, true);
        EXPECT_EQ(rows, c.rows);
    }
}
