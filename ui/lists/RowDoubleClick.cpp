#include "RowDoubleClick.h"

#include <QAbstractItemView>
#include <QMouseEvent>

RowDoubleClick::RowDoubleClick(QAbstractItemView& view, std::function<void(int row)> action)
    : QObject(&view), view_(view), viewport_(view.viewport()), action_(std::move(action)) {
    viewport_->installEventFilter(this);
}

bool RowDoubleClick::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int row = view_.indexAt(mouse->position().toPoint()).row();
    // The second press of a double click comes as a press, then as the double click.
    if (type == QEvent::MouseButtonPress) {
        olderPress_ = latestPress_;
        latestPress_ = row;
        return false;
    }
    if (row < 0 || olderPress_ != row || latestPress_ != row)
        return false;
    action_(row);
    return true;
}
