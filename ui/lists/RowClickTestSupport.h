// For the tests of lists that act on a double click: a click on a row as the toolkit delivers
// it to the list's viewport.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A left-button press on the row (-1: below the last row), in the given column, followed by the
// double click when it is the second press of one, then the release.
inline void ClickRow(QAbstractItemView& list, int row, bool second, int column = 0) {
    QWidget* viewport = list.viewport();
    const QPoint at = row >= 0 ? list.visualRect(list.model()->index(row, column)).center()
                               : QPoint(5, viewport->height() - 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    if (second) {
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &doubleClick);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}
