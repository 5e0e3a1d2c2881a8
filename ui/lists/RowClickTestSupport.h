// For the tests of lists that act on a double click: a click on a row as Qt on X11 delivers it to
// the list's viewport. A first click is a press and a release; the second click of a double click
// is the double click and the release, with no press of its own.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A left-button click on the row (-1: below the last row), in the given column; second makes it
// the second click of a double click.
inline void ClickRow(QAbstractItemView& list, int row, bool second, int column = 0) {
    QWidget* viewport = list.viewport();
    const QPoint at = row >= 0 ? list.visualRect(list.model()->index(row, column)).center()
                               : QPoint(5, viewport->height() - 2);
    if (second) {
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &doubleClick);
    } else {
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}
