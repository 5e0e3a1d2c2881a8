#include "RowDoubleClick.h"

#include <QMouseEvent>
#include <QTableWidget>

RowDoubleClick::RowDoubleClick(QTableWidget* list) : QObject(list), list_(list) {
    list->viewport()->installEventFilter(this);
}

bool RowDoubleClick::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    const int32_t row = list_->rowAt(mouse->position().toPoint().y());
    // The second press of a double click comes as a press, then as the double click.
    if (type == QEvent::MouseButtonPress) {
        olderPress_ = latestPress_;
        latestPress_ = row;
    } else if (row >= 0 && olderPress_ == row && latestPress_ == row) {
        emit RowDoubleClicked(row);
    }
    return QObject::eventFilter(watched, event);
}
