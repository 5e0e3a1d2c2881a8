// The member table of the filter-list editors: a drop of dragged rows reorders the members in
// the model itself (the editor's handler does the move) instead of the view copying and
// clearing cells.
#pragma once

#include <QTableView>

#include <functional>

class FilterListView : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

    // Called with the row the drop puts the dragged rows before, counted in the whole list.
    std::function<void(int dropRow)> RowsDropped;

protected:
    void dropEvent(QDropEvent* event) override;
};
