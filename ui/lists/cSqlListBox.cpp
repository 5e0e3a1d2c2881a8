/*
 * Fills a list box from an SQL query and carries single rows back and forth between cells and
 * database. Work on one record starts from the ID in cell 0, fetches the record through
 * sqlRowQuery and then loads, stores or deletes it. An in-place edit keeps its record open in
 * EditRecord from EditCell until EditCellSave writes it or EditCellClear drops it. Typed keys
 * reach the list through an item delegate, which lets Tab walk the editable columns of a row.
 * TableChange follows a successful reload, insertion, deletion or saved edit.
 */
#include "ui/lists/cSqlListBox.h"

#include "platform/runtime/RuntimeException.h"
#include "ui/lists/ListBoxExt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr QChar kTab = u'\t';

// Hands every key typed into a cell editor to the list before the editor sees it.
class CellKeyDelegate : public QStyledItemDelegate {
public:
    // The list is also the QObject parent and deletes the delegate, so list_ needs no ownership.
    explicit CellKeyDelegate(cSqlListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The event filter is handed just the editor widget, so the cell's position travels with
        // it as properties.
        editor->setProperty("row", index.row());
        editor->setProperty("column", index.column());
        return editor;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports Shift+Tab as a key of its own, Key_Backtab. It is passed on as a tab with
            // shift set, so the list has one kind of tab to test for.
            const bool backTab = key->key() == Qt::Key_Backtab;
            const QString text = backTab || key->key() == Qt::Key_Tab ? QString(kTab) : key->text();
            const bool shift = backTab || key->modifiers().testFlag(Qt::ShiftModifier);
            if (list_->Event_CellKeyDown(object->property("row").toInt(),
                                         object->property("column").toInt(), text, shift))
                return true;
        }
        // The base class has its own handling of Tab, which would leave the cell, so it sees just
        // the keys that the list has not consumed.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    cSqlListBox* list_;
};

} // namespace

cSqlListBox::cSqlListBox(QWidget* parent) : ListBox(parent) {
    setItemDelegate(new CellKeyDelegate(this));
}

cSqlListBox::~cSqlListBox() = default;

void cSqlListBox::Reset() {
    ResetTable();
}

// Without a query or a database the rows stay as they are. Once the reload has begun, a query that
// fails or finds nothing leaves the list empty, returns false and emits no TableChange.
bool cSqlListBox::ResetTable() {
    if (sqlTableQuery.isEmpty() || !sqlDataSource)
        return false;
    try {
        // The selection is read from the rows, so this must come before they are deleted.
        CaptureSelection();
        ListBoxExt::DeleteAllRows(*this);
        QSqlQuery query(*sqlDataSource);
        if (!query.exec(sqlTableQuery) || !query.next())
            return false;
        const int32_t columns = columnCount();
        // The test above has already moved to the first record, so the loop reads before it
        // advances; a leading next() would lose that record.
        do {
            ListBoxExt::AddRow(*this, query.value(0).toString());
            const int32_t row = rowCount() - 1;
            for (int32_t column = 1; column < columns; ++column)
                ListBoxExt::SetCell(*this, row, column, query.value(column).toString());
        } while (query.next());
        // Sorting comes first, so that the scroll in RestoreSelection aims at the rows' final
        // places.
        Sort();
        RestoreSelection();
        emit TableChange();
        return true;
    } catch (const RuntimeException&) {
        return false;
    }
}

void cSqlListBox::CaptureSelection() {
    // An empty list has nothing to keep: the IDs kept by a reload that found nothing wait for
    // the next reload that finds rows.
    if (rowCount() > 0)
        IdSelection = GetSelectedIds();
}

void cSqlListBox::RestoreSelection() {
    if (IdSelection.isEmpty() || rowCount() == 0)
        return;
    for (int32_t row = 0; row < rowCount(); ++row)
        if (IdSelection.contains(ListBoxExt::Cell(*this, row, 0)))
            ListBoxExt::SetRowSelected(*this, row, true);
    // IDs that no longer have a row are forgotten here too, so they are not selected if they turn
    // up in a later reload.
    IdSelection.clear();
    ListBoxExt::ScrollToSelection(*this);
}

// Gives up an open edit without saving it. With forgetDatabase the list also lets go of its
// connection handle, which must happen before the connection can be removed from Qt.
void cSqlListBox::ClearQuery(bool forgetDatabase) {
    EditCellClear();
    if (forgetDatabase)
        sqlDataSource.reset();
    sqlLastIDQuery.clear();
    sqlRowInsert.clear();
    sqlRowQuery.clear();
    sqlTableQuery.clear();
    ListBoxExt::DeleteAllRows(*this);
}

std::unique_ptr<SqlRecord> cSqlListBox::GetRecordByID(const QString& id) const {
    if (sqlRowQuery.isEmpty() || !sqlDataSource)
        return nullptr;
    return SqlRecord::Select(*sqlDataSource, sqlRowQuery, id);
}

std::unique_ptr<SqlRecord> cSqlListBox::GetRowRecord(int32_t row) const {
    if (sqlRowQuery.isEmpty() || !validRow(row))
        return nullptr;
    const QString id = ListBoxExt::Cell(*this, row, 0);
    return id.isEmpty() ? nullptr : GetRecordByID(id);
}

// Record fields count from 1 and field 1 is the ID, so column 1 shows field 2 and column 3 field
// 4. Column 0 is left alone because it is the link to the record.
void cSqlListBox::fillCells(int32_t row, const SqlRecord& record) {
    for (int32_t column = 1; column < columnCount(); ++column)
        ListBoxExt::SetCell(*this, row, column, record.FieldText(column + 1));
}

// sqlRowQuery must give its columns in the order of sqlTableQuery, or a reloaded row would show
// its values in the wrong cells. Without a record the cells stay unchanged.
bool cSqlListBox::LoadRow(int32_t row) {
    const std::unique_ptr<SqlRecord> record = GetRowRecord(row);
    if (!record)
        return false;
    fillCells(row, *record);
    return true;
}

bool cSqlListBox::LoadRow(const QString& id) {
    const int32_t row = GetIndexOfID(id);
    return row >= 0 && LoadRow(row);
}

// Reads the row again after the update, so the cells show what the database made of the values.
// False can therefore also mean that the record was written but not read back.
bool cSqlListBox::StoreRow(int32_t row) {
    if (!validRow(row) || !AllowEdit)
        return false;
    const std::unique_ptr<SqlRecord> record = GetRowRecord(row);
    if (!record || !record->Edit())
        return false;
    return StoreRow(*record, row) && LoadRow(row);
}

bool cSqlListBox::StoreRow(SqlRecord& record, int32_t row) {
    if (EditableCells.empty())
        return false;
    try {
        for (int32_t column : EditableCells)
            record.SetFieldText(column + 1, ListBoxExt::Cell(*this, row, column));
        // The owner is asked after the fields are set and so sees the new values. True cancels the
        // update, whereas true from sqlInsertRow means success.
        if (sqlRowStore && sqlRowStore(record, row))
            return false;
        return record.Update();
    } catch (const RuntimeException&) {
        return false;
    }
}

bool cSqlListBox::InsertRecord(int32_t row, bool scroll, bool edit) {
    if (!AllowInsert || sqlLastIDQuery.isEmpty() || !sqlDataSource)
        return false;
    // Any position is accepted: in a list of 4 rows, 99 becomes 4 and appends, and -1 becomes 0.
    row = std::clamp(row, 0, rowCount());
    if (!sqlRowInsert.isEmpty()) {
        if (!QSqlQuery(*sqlDataSource).exec(sqlRowInsert))
            return false;
    } else if (!sqlInsertRow || !sqlInsertRow()) {
        return false;
    }
    QString id;
    {
        // Asks over the connection that did the insert, since databases commonly keep the last ID
        // per connection. The block ends this query before the record is loaded.
        QSqlQuery last(*sqlDataSource);
        if (!last.exec(sqlLastIDQuery) || !last.next())
            return false;
        id = last.value(0).toString();
    }
    if (id.isEmpty())
        return false;
    ListBoxExt::InsertRow(*this, row, id);
    if (!LoadRow(row))
        return false;
    if (scroll || edit)
        ListBoxExt::SetScrollPosition(*this, row);
    if (edit && !EditableCells.empty())
        EditCell(row, EditableCells.front());
    emit TableChange();
    return true;
}

bool cSqlListBox::NewRecord(bool scroll, bool edit) {
    return InsertRecord(rowCount(), scroll, edit);
}

// Deletes in the database alone; the row is left to the caller. The record is fetched first, so
// sqlRowQuery must be set.
bool cSqlListBox::DeleteRecord(const QString& id) {
    if (!AllowDelete || !sqlDataSource)
        return false;
    const std::unique_ptr<SqlRecord> record = GetRecordByID(id);
    // A deletion that the database refuses is a failure, not a success.
    return record && record->DeleteRecord();
}

bool cSqlListBox::DeleteByIndex(int32_t row) {
    if (!validRow(row) || !AllowDelete || !sqlDataSource)
        return false;
    const QString id = ListBoxExt::Cell(*this, row, 0);
    if (id.isEmpty() || !DeleteRecord(id))
        return false;
    // The row goes only after the database has deleted the record, so a refused deletion stays
    // visible.
    removeRow(row);
    emit TableChange();
    return true;
}

// Goes from the last row up, since a removal shifts only the rows below it, which are done. The
// first failure ends the loop; rows deleted before it stay deleted.
bool cSqlListBox::DeleteSelected() {
    if (!AllowDelete || !sqlDataSource)
        return false;
    for (int32_t row = rowCount() - 1; row >= 0; --row)
        if (ListBoxExt::IsSelected(*this, row) && !DeleteByIndex(row))
            return false;
    return true;
}

void cSqlListBox::EditCell(int32_t row, int32_t column) {
    if (!AllowEdit || !sqlDataSource || EditableCells.empty())
        return;
    // With EditableCells {1, 3}, columns -1 and 4 both become 1.
    if (column < 0 || column > *std::max_element(EditableCells.begin(), EditableCells.end()))
        column = EditableCells.front();
    // A table widget has no item for a cell that was never set, and editItem needs one.
    if (QTableWidgetItem* cell = item(row, column); !cell)
        ListBoxExt::SetCell(*this, row, column, QString());
    setCurrentCell(row, column);
    if (QTableWidgetItem* cell = item(row, column))
        editItem(cell);
    EditRecord = GetRowRecord(row);
    // Without an editable record there is nothing to save to, so the focus goes from the cell
    // editor back to the list.
    if (!EditRecord || !EditRecord->Edit()) {
        EditRecord.reset();
        setFocus();
        return;
    }
    EditRecordIndex = row;
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())))
        editor->selectAll();
}

// Adding count keeps the sum from going negative. With {1, 3}, a step of 1 from column 3 gives (1
// + 1 + 2) % 2 = 0, column 1; a step of -1 from column 1 gives (0 - 1 + 2) % 2 = 1, column 3. A
// column not in EditableCells leads to the first one in either direction.
void cSqlListBox::walkEditableCells(int32_t row, int32_t column, int step) {
    if (!AllowEdit || EditableCells.empty())
        return;
    const auto found = std::find(EditableCells.begin(), EditableCells.end(), column);
    const int32_t count = int32_t(EditableCells.size());
    int32_t next = 0;
    if (found != EditableCells.end())
        next = (int32_t(found - EditableCells.begin()) + step + count) % count;
    EditCell(row, EditableCells[next]);
}

void cSqlListBox::EditNextCell(int32_t row, int32_t column) {
    walkEditableCells(row, column, 1);
}

void cSqlListBox::EditPrevCell(int32_t row, int32_t column) {
    walkEditableCells(row, column, -1);
}

bool cSqlListBox::Event_CellKeyDown(int32_t row, int32_t column, const QString& key, bool shift) {
    if (AllowEdit && !EditableCells.empty() && key == kTab) {
        // The typed text must be in its cell before the walk moves on, because saving reads the
        // cells and not the editor.
        if (QWidget* editor = indexWidget(currentIndex()))
            commitData(editor);
        if (shift)
            EditPrevCell(row, column);
        else
            EditNextCell(row, column);
        return true;
    }
    return CellKeyDown && CellKeyDown(row, column, key);
}

// Writes the editable cells of the whole row, so texts typed in several columns are saved
// together. EditRecordIndex is a position, so the row must still be in its place. After a failure
// the edit stays open and can be saved again.
bool cSqlListBox::EditCellSave() {
    if (!AllowEdit || !sqlDataSource || !EditRecord)
        return false;
    if (!StoreRow(*EditRecord, EditRecordIndex))
        return false;
    EditRecord.reset();
    EditRecordIndex = -1;
    emit TableChange();
    return true;
}

void cSqlListBox::EditCellClear() {
    EditRecord.reset();
    EditRecordIndex = -1;
}

// Replaces the selection; an empty list of IDs just clears it, and IDs without a row are ignored.
void cSqlListBox::SelectByIds(const QStringList& ids) {
    ListBoxExt::ClearSelection(*this);
    if (ids.isEmpty())
        return;
    for (int32_t row = 0; row < rowCount(); ++row)
        if (ids.contains(ListBoxExt::Cell(*this, row, 0)))
            ListBoxExt::SetRowSelected(*this, row, true);
}

QStringList cSqlListBox::GetSelectedIds() const {
    QStringList ids;
    for (int32_t row : ListBoxExt::GetSelectedIndexes(*this))
        ids << ListBoxExt::Cell(*this, row, 0);
    return ids;
}

QString cSqlListBox::GetSelectedId() const {
    const int32_t row = ListBoxExt::ListIndex(*this);
    return row >= 0 ? ListBoxExt::Cell(*this, row, 0) : QString();
}

QStringList cSqlListBox::GetIds() const {
    return ListBoxExt::GetItemsByColumn(*this, 0);
}

int32_t cSqlListBox::GetIndexOfID(const QString& id) const {
    for (int32_t row = 0; row < rowCount(); ++row)
        if (ListBoxExt::Cell(*this, row, 0) == id)
            return row;
    return -1;
}
