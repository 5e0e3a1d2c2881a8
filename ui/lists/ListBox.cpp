/*
 * Sets up a table widget as a list of whole rows and adds sorting on request and row dragging. The
 * heading's sort indicator is the only record of the sort column and direction: headingClicked and
 * Sort both read it. A drop within the list is turned into a pair of positions for MoveRow, which
 * moves the cells itself.
 */
#include "ui/lists/ListBox.h"

#include <QDropEvent>
#include <QHeaderView>

namespace {

// Above and below the text of an automatic row, in pixels.
constexpr int kRowPadding = 4;

} // namespace

void ApplyListLook(QTableView& list) {
    list.verticalHeader()->hide();
    list.setShowGrid(false);
    list.verticalHeader()->setMinimumSectionSize(1);
    // The height comes from the font at the time of this call: a text height of 16 gives rows of
    // 20 pixels.
    list.verticalHeader()->setDefaultSectionSize(list.fontMetrics().height() + kRowPadding);
}

ListBox::ListBox(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    ApplyListLook(*this);
    horizontalHeader()->setStretchLastSection(true);
    // Qt's own sorting would move rows as their cells are written; the list sorts only when
    // asked, as a heading click does. (Switching it off also hides the indicator, so first.)
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 stands for no column, so Sort does nothing until a heading has been clicked.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListBox::headingClicked);
}

void ListBox::SetMultipleSelection(bool multiple) {
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

bool ListBox::IsMultipleSelection() const {
    return selectionMode() != QAbstractItemView::SingleSelection;
}

void ListBox::SetDragReorder(bool allowed) {
    setDragEnabled(allowed);
    setAcceptDrops(allowed);
    setDragDropMode(allowed ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(allowed);
}

void ListBox::MoveRow(int32_t from, int32_t to) {
    // Both from and from + 1 name the place where the row already is.
    if (from < 0 || from >= rowCount() || to < 0 || to > rowCount() || to == from || to == from + 1)
        return;
    const bool wasSelected = selectionModel()->isRowSelected(from, {});
    // takeItem hands the cells over to this method, so they must be taken before removeRow, which
    // would delete them. A cell never written comes back null and is skipped later.
    QList<QTableWidgetItem*> cells;
    for (int column = 0; column < columnCount(); ++column)
        cells << takeItem(from, column);
    removeRow(from);
    // Removing the row moves the later ones up by one: in a list of three, moving 0 to 3 gives
    // target 2, while moving 2 to 0 keeps target 0.
    const int target = to > from ? to - 1 : to;
    insertRow(target);
    for (int column = 0; column < columnCount(); ++column)
        if (cells[column])
            setItem(target, column, cells[column]);
    if (wasSelected)
        selectionModel()->select(model()->index(target, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ListBox::Sort() {
    const int column = horizontalHeader()->sortIndicatorSection();
    if (horizontalHeader()->isSortIndicatorShown() && column >= 0 && column < columnCount())
        sortItems(column, horizontalHeader()->sortIndicatorOrder());
}

void ListBox::dropEvent(QDropEvent* event) {
    if (event->source() != this || dragDropMode() != QAbstractItemView::InternalMove) {
        QTableWidget::dropEvent(event);
        return;
    }
    const int from = currentRow();
    // Below the last row rowAt gives -1, which then means append. A drop at the lower edge of row
    // 2 gives 3; one on the row itself gives 2, before it.
    int to = rowAt(event->position().toPoint().y());
    if (to < 0)
        to = rowCount();
    else if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
        ++to;
    // If the drag ended as a move, Qt would delete the source row afterwards, although MoveRow has
    // already moved it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    MoveRow(from, to);
}

void ListBox::headingClicked(int column) {
    QHeaderView* heading = horizontalHeader();
    if (!heading->isSortIndicatorShown())
        return;
    // QHeaderView has already moved its indicator to the clicked column.
    sortItems(column, heading->sortIndicatorOrder());
}
