// A double click in a list that acts on one row: both clicks fall on the same row, and the
// first has already selected it as a single click does, so a double click on a row that was not
// selected acts at the first try. Quick clicks on two rows, or a double click below the last row,
// are no double click of a row. The action runs at once, in the handling of the second click.
// The watcher lives as a child of the view.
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
    // The rows of the two latest presses, the older first; -1 below the last row.
    int olderPress_ = -1;
    int latestPress_ = -1;
    // Whether the latest press has not been released yet.
    bool buttonDown_ = false;
};
