#include "ui/lists/RowDoubleClick.h"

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
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (type == QEvent::MouseButtonRelease) {
        buttonDown_ = false;
        return false;
    }
    const int row = view_.indexAt(mouse->position().toPoint()).row();
    if (type == QEvent::MouseButtonPress) {
        olderPress_ = latestPress_;
        latestPress_ = row;
        buttonDown_ = true;
        return false;
    }
    // On X11 the second click comes as the double click alone; elsewhere its press may come
    // first, and then the first click is the press before it.
    const int firstClick = buttonDown_ ? olderPress_ : latestPress_;
    if (row < 0 || firstClick != row)
        return false;
    action_(row);
    return true;
}
