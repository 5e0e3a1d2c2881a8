#include "ui/filtereditors/filterlist/FilterListView.h"

#include <QDropEvent>

void FilterListView::dropEvent(QDropEvent* event) {
    if (event->source() != this || !RowsDropped) {
        event->ignore();
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    int row = at.isValid() ? at.row() : model()->rowCount();
    if (at.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++row;
    RowsDropped(row);
    // Copy, not move: the rows have moved already, and a move would make the view clear them.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setState(NoState);
}
