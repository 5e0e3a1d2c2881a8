// A double click on one row of a list: both clicks fall on the same row, and the first has
// already selected it as a single click does. Quick clicks on two rows, or a double click below
// the last row, are no double click of a row. The signal comes at once, in the handling of the
// second click.
#pragma once

#include <QObject>

#include <cstdint>

class QTableWidget;

class RowDoubleClick : public QObject {
    Q_OBJECT

public:
    // Watches the list, which owns the watcher.
    explicit RowDoubleClick(QTableWidget* list);

signals:
    void RowDoubleClicked(int32_t row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* list_;
    // The rows of the two latest presses, the older first; -1 below the last row.
    int32_t olderPress_ = -1;
    int32_t latestPress_ = -1;
};
