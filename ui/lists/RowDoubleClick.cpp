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
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int row = view_.indexAt(mouse->position().toPoint()).row();
    if (event->type() == QEvent::MouseButtonPress) {
        pressedRow_ = row;
        return false;
    }
    const bool sameRow = row >= 0 && row == pressedRow_;
    pressedRow_ = -1;
    if (!sameRow)
        return false;
    action_(row);
    return true;
}
