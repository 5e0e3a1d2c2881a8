/*
 * Works on the list it is given and keeps no state of its own. Text goes through Cell and SetCell,
 * and selection is read and changed mostly through IsSelected and SetRowSelected, with ListIndex
 * for the first selected row. The table text functions and the fillers build on AddRow, which
 * appends through InsertRow. Many loops yield after a row, so other threads may run while a list
 * is only partly filled or read.
 */
#include "ui/lists/ListBoxExt.h"

#include "common/Universals.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace ListBoxExt {

namespace {

constexpr QChar kRowDelimiter = u'\r';
constexpr QChar kCellDelimiter = u'\t';

// Every mode except single selection counts as multiple, NoSelection included.
bool isMultiple(const QTableWidget& list) {
    return list.selectionMode() != QAbstractItemView::SingleSelection;
}

} // namespace

QString Cell(const QTableWidget& list, int32_t row, int32_t column) {
    const QTableWidgetItem* item = list.item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget& list, int32_t row, int32_t column, const QString& text) {
    if (row < 0 || row >= list.rowCount() || column < 0 || column >= list.columnCount())
        return;
    // An existing item is reused, so its other properties, such as colours and flags, stay. A new
    // item passes into the ownership of the table.
    if (QTableWidgetItem* item = list.item(row, column))
        item->setText(text);
    else
        list.setItem(row, column, new QTableWidgetItem(text));
}

void AddRow(QTableWidget& list, const QString& text) {
    InsertRow(list, list.rowCount(), text);
}

void InsertRow(QTableWidget& list, int32_t row, const QString& text) {
    // Without a column SetCell would drop the text, so a fresh list gets one here.
    if (list.columnCount() == 0)
        list.setColumnCount(1);
    // An index outside the list goes to the nearer end: with three rows, -1 inserts at 0 and 7
    // appends at 3.
    row = std::clamp(row, 0, list.rowCount());
    list.insertRow(row);
    SetCell(list, row, 0, text);
}

void DeleteAllRows(QTableWidget& list) {
    // Only the rows go; the column count and the headings stay, which InsertRow then relies on.
    list.setRowCount(0);
}

bool IsSelected(const QTableWidget& list, int32_t row) {
    // The whole row has to be selected; a row with only some of its cells selected does not count.
    return list.selectionModel()->isRowSelected(row, {});
}

void SetRowSelected(QTableWidget& list, int32_t row, bool selected) {
    // Without columns there is no valid index through which a row could be selected.
    if (row < 0 || row >= list.rowCount() || list.columnCount() == 0)
        return;
    // A single-selection list changes its selection in one step.
    const QItemSelectionModel::SelectionFlags how = !selected ? QItemSelectionModel::Deselect
                                                    : isMultiple(list)
                                                        ? QItemSelectionModel::Select
                                                        : QItemSelectionModel::ClearAndSelect;
    // Going through the selection model leaves the current cell where it is, and Rows widens the
    // one index to its whole row.
    list.selectionModel()->select(list.model()->index(row, 0), how | QItemSelectionModel::Rows);
}

int32_t ListIndex(const QTableWidget& list) {
    // This walk does not yield, so a caller such as RemoveSelected can use the index before
    // another cooperative thread runs.
    for (int32_t row = 0; row < list.rowCount(); ++row)
        if (IsSelected(list, row))
            return row;
    return -1;
}

void SetScrollPosition(QTableWidget& list, int32_t row) {
    if (row >= 0 && row < list.rowCount())
        list.scrollTo(list.model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

int32_t ScrollPosition(const QTableWidget& list) {
    // An empty list gives -1 from rowAt, which becomes 0, so 0 does not tell an empty list from
    // one at its top.
    return std::max(list.rowAt(0), 0);
}

QString GetTableAsString(const QTableWidget& list, const QString& rowDelimiter,
                         const QString& cellDelimiter) {
    QStringList rows;
    // Rows without columns would otherwise come out as bare row delimiters.
    if (list.columnCount() == 0)
        return {};
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        QStringList cells;
        for (int32_t column = 0; column < list.columnCount(); ++column)
            cells << Cell(list, row, column);
        // Delimiters inside a cell are not escaped, so cell texts must be free of them: a cell
        // "a,b" joined with commas reads back as two cells.
        rows << cells.join(cellDelimiter);
        Universals::Yield();
    }
    return rows.join(rowDelimiter);
}

void SetTableAsString(QTableWidget& list, const QString& text, const QString& rowDelimiter,
                      const QString& cellDelimiter) {
    if (text.isEmpty())
        return;
    DeleteAllRows(list);
    // split returns at least one piece, so first() is valid below. It also keeps empty pieces, so
    // a trailing delimiter adds an empty row.
    const QStringList rows = text.split(rowDelimiter);
    // One delimiter in the first row means two columns. The count must be set before the cells are
    // written, as SetCell ignores columns outside the list.
    const int32_t columns = int32_t(rows.first().count(cellDelimiter)) + 1;
    list.setColumnCount(columns);
    for (const QString& rowText : rows) {
        const QStringList pieces = rowText.split(cellDelimiter);
        AddRow(list, QString());
        const int32_t row = list.rowCount() - 1;
        for (int32_t column = 0; column < columns; ++column)
            SetCell(list, row, column, column < pieces.size() ? pieces[column] : QString());
        Universals::Yield();
    }
}

QString GetValue(const QTableWidget& list) {
    return GetTableAsString(list, kRowDelimiter, kCellDelimiter);
}

void SetValue(QTableWidget& list, const QString& text) {
    SetTableAsString(list, text, kRowDelimiter, kCellDelimiter);
}

void AddRows(QTableWidget& list, const QStringList& texts) {
    for (const QString& text : texts) {
        AddRow(list, text);
        Universals::Yield();
    }
}

void SetItems(QTableWidget& list, const QStringList& texts, bool keepSelection) {
    // The texts have to be collected before the rows are deleted, because the selection goes with
    // them.
    const QStringList selected = keepSelection ? GetSelected(list) : QStringList();
    DeleteAllRows(list);
    AddRows(list, texts);
    if (!selected.isEmpty())
        SetSelected(list, selected);
}

QStringList GetSelected(const QTableWidget& list) {
    QStringList texts;
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        if (IsSelected(list, row))
            texts << Cell(list, row, 0);
        Universals::Yield();
    }
    return texts;
}

void SetSelected(QTableWidget& list, const QStringList& texts) {
    // In a single-selection list each match replaces the one before, so the last match stays: for
    // rows "a", "b", "a" and the text "a", row 2.
    ClearSelection(list);
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        if (texts.contains(Cell(list, row, 0)))
            SetRowSelected(list, row, true);
        Universals::Yield();
    }
}

void SetSelected(QTableWidget& list, const QString& text) {
    // Passed on as a list, the empty text would select the rows whose cell 0 is empty.
    if (text.isEmpty())
        ClearSelection(list);
    else
        SetSelected(list, QStringList{text});
}

int32_t SelectedCount(const QTableWidget& list) {
    return int32_t(GetSelectedIndexes(list).size());
}

std::vector<int32_t> GetSelectedIndexes(const QTableWidget& list) {
    std::vector<int32_t> indexes;
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        if (IsSelected(list, row))
            indexes.push_back(row);
        Universals::Yield();
    }
    return indexes;
}

void SetSelectedIndexes(QTableWidget& list, const std::vector<int32_t>& indexes) {
    ClearSelection(list);
    // SetRowSelected passes over indexes outside the list. With single selection the last valid
    // index stays selected.
    for (int32_t row : indexes) {
        SetRowSelected(list, row, true);
        Universals::Yield();
    }
}

void ClearSelection(QTableWidget& list) {
    list.clearSelection();
}

void SelectAll(QTableWidget& list) {
    // A single-selection list cannot hold all rows, so its first row is selected instead.
    if (isMultiple(list))
        list.selectAll();
    else if (list.rowCount() > 0)
        SetRowSelected(list, 0, true);
}

bool HasSelection(const QTableWidget& list) {
    return ListIndex(list) >= 0;
}

QString GetSelectedItem(const QTableWidget& list) {
    const int32_t row = ListIndex(list);
    return row >= 0 ? Cell(list, row, 0) : QString();
}

void RemoveSelected(QTableWidget& list) {
    if (!isMultiple(list)) {
        if (const int32_t row = ListIndex(list); row >= 0)
            list.removeRow(row);
        return;
    }
    // Going from the last row up keeps the remaining indexes valid. Going down with rows 1 and 2
    // selected, removing 1 would move 2 into its place and the loop would step past it.
    for (int32_t row = list.rowCount() - 1; row >= 0; --row) {
        if (IsSelected(list, row))
            list.removeRow(row);
        Universals::Yield();
    }
}

void SortingOff(QTableWidget& list) {
    list.setSortingEnabled(false);
    list.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // ListBox::Sort and ListBox::headingClicked both return early when the indicator is hidden, so
    // this is what stops them.
    list.horizontalHeader()->setSortIndicatorShown(false);
}

void ScrollToSelection(QTableWidget& list) {
    if (const int32_t row = ListIndex(list); row >= 0)
        SetScrollPosition(list, row);
}

int32_t FindRowBeginning(const QTableWidget& list, const QString& text, int32_t column) {
    // Every text begins with the empty one, so row 0 would otherwise match.
    if (text.isEmpty())
        return -1;
    for (int32_t row = 0; row < list.rowCount(); ++row)
        if (Cell(list, row, column).startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

QStringList GetItemsByColumn(const QTableWidget& list, int32_t column) {
    QStringList texts;
    // Cell gives empty text outside the list, so without this check a wrong column would yield one
    // empty text per row.
    if (column < 0 || column >= list.columnCount())
        return texts;
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        texts << Cell(list, row, column);
        Universals::Yield();
    }
    return texts;
}

} // namespace ListBoxExt
