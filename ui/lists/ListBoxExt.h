// Operations on any of the program's list boxes: the cells as one delimited table text and back,
// filling from texts, selecting by texts or indexes, reading and removing the selection,
// switching sorting off, scrolling to the selection and finding a row by its beginning. The
// text of a row is its cell in column 0; ListIndex is the first selected row, -1 for none.
// Walks over rows yield to the cooperative threads once per row.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QTableWidget;

namespace ListBoxExt {

// The cell's text; empty for a cell that was never written or lies outside the list.
QString Cell(const QTableWidget& list, int32_t row, int32_t column);
void SetCell(QTableWidget& list, int32_t row, int32_t column, const QString& text);
// Appends a row whose cell 0 holds the text.
void AddRow(QTableWidget& list, const QString& text);
// Inserts a row at the index whose cell 0 holds the text.
void InsertRow(QTableWidget& list, int32_t row, const QString& text);
void DeleteAllRows(QTableWidget& list);
bool IsSelected(const QTableWidget& list, int32_t row);
void SetRowSelected(QTableWidget& list, int32_t row, bool selected);
int32_t ListIndex(const QTableWidget& list);
// Makes the row the top row shown.
void SetScrollPosition(QTableWidget& list, int32_t row);
int32_t ScrollPosition(const QTableWidget& list);

QString GetTableAsString(const QTableWidget& list, const QString& rowDelimiter,
                         const QString& cellDelimiter);
// An empty text changes nothing. Otherwise the rows are replaced; the first row's cells give the
// column count, shorter rows get empty cells and longer ones lose their extra cells.
void SetTableAsString(QTableWidget& list, const QString& text, const QString& rowDelimiter,
                      const QString& cellDelimiter);
// The table text with CR between rows and TAB between cells.
QString GetValue(const QTableWidget& list);
void SetValue(QTableWidget& list, const QString& text);

void AddRows(QTableWidget& list, const QStringList& texts);
// Replaces the rows; with keepSelection the rows bearing formerly selected texts are selected.
void SetItems(QTableWidget& list, const QStringList& texts, bool keepSelection);

QStringList GetSelected(const QTableWidget& list);
// Selects exactly the rows whose text is among the texts.
void SetSelected(QTableWidget& list, const QStringList& texts);
// The empty text deselects every row.
void SetSelected(QTableWidget& list, const QString& text);
int32_t SelectedCount(const QTableWidget& list);
std::vector<int32_t> GetSelectedIndexes(const QTableWidget& list);
// Deselects every row, then selects each listed row that exists.
void SetSelectedIndexes(QTableWidget& list, const std::vector<int32_t>& indexes);
void ClearSelection(QTableWidget& list);
void SelectAll(QTableWidget& list);
bool HasSelection(const QTableWidget& list);
QString GetSelectedItem(const QTableWidget& list);
// Every selected row of a multiple-selection list; the ListIndex row of a single-selection one.
void RemoveSelected(QTableWidget& list);
// No column sorts any more, not even on a heading click.
void SortingOff(QTableWidget& list);
void ScrollToSelection(QTableWidget& list);
// The first row whose cell in the column begins with the text, ignoring case; -1 when none
// does or the text is empty.
int32_t FindRowBeginning(const QTableWidget& list, const QString& text, int32_t column);
QStringList GetItemsByColumn(const QTableWidget& list, int32_t column);

} // namespace ListBoxExt
