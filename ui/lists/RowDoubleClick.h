// A double click in a list that acts on one row: the toolkit's double click counts only when its
// second click falls on the row of the first, which the first click has already selected. The
// action runs at once; a double click below the last row, or across two rows, is no double
// click. The watcher lives as a child of the view.
#pragma once

#include <QObject>

#include <functional>

class QAbstractItemView;
class QWidget;

class RowDoubleClick : public QObject {
    Q_OBJECT

public:
    RowDoubleClick(QAbstractItemView& view, std::function<void(int row)> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView& view_;
    // Kept apart from the view, whose viewport is still sending events while the view is
    // destroyed.
    QWidget* viewport_;
    std::function<void(int row)> action_;
    int pressedRow_ = -1;
};
