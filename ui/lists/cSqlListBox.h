// A list box whose rows are the records of an SQL query. Cell 0 of a row holds its record's ID
// (the first result column) and is the only link to the record; cells 1 onward show result
// columns 2 onward. The list keeps the selection across reloads by ID, reloads, inserts and
// deletes single records and lets the user edit the EditableCells columns in place. It never
// shows a message: every failure comes back as false or as no record.
#pragma once

#include "ui/lists/ListBox.h"
#include "ui/lists/SqlRecord.h"

#include <QSqlDatabase>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cSqlListBox : public ListBox {
    Q_OBJECT

public:
    explicit cSqlListBox(QWidget* parent = nullptr);
    ~cSqlListBox() override;

    QString sqlTableQuery;
    // Selects one record; every "^0" is a parameter bound to the record's ID.
    QString sqlRowQuery;
    QString sqlRowInsert;
    QString sqlLastIDQuery;
    std::optional<QSqlDatabase> sqlDataSource;
    bool AllowInsert = true;
    bool AllowEdit = true;
    bool AllowDelete = true;
    // The columns the user may edit, in the order Tab walks them.
    std::vector<int32_t> EditableCells;

    // The owner's answers; a missing handler answers false.
    std::function<bool(int32_t row, int32_t column, const QString& key)> CellKeyDown;
    std::function<bool()> sqlInsertRow;
    std::function<bool(SqlRecord& record, int32_t row)> sqlRowStore;

    void Reset();
    bool ResetTable();
    void ClearQuery(bool forgetDatabase);
    bool LoadRow(int32_t row);
    bool LoadRow(const QString& id);
    std::unique_ptr<SqlRecord> GetRowRecord(int32_t row) const;
    bool StoreRow(int32_t row);
    bool InsertRecord(int32_t row, bool scroll, bool edit);
    bool NewRecord(bool scroll, bool edit);
    bool DeleteByIndex(int32_t row);
    bool DeleteSelected();
    void EditCell(int32_t row, int32_t column);
    void EditNextCell(int32_t row, int32_t column);
    void EditPrevCell(int32_t row, int32_t column);
    bool EditCellSave();
    void EditCellClear();
    void SelectByIds(const QStringList& ids);
    QStringList GetSelectedIds() const;
    QString GetSelectedId() const;
    QStringList GetIds() const;
    int32_t GetIndexOfID(const QString& id) const;
    // A key typed into the cell being edited: Tab and Shift+Tab walk the editable columns,
    // other keys go to CellKeyDown. True when the key is consumed.
    bool Event_CellKeyDown(int32_t row, int32_t column, const QString& key, bool shift);

    // The row of the record being edited, -1 when none.
    int32_t EditingRow() const { return EditRecord ? EditRecordIndex : -1; }

signals:
    void TableChange();

protected:
    std::unique_ptr<SqlRecord> GetRecordByID(const QString& id) const;
    bool StoreRow(SqlRecord& record, int32_t row);
    bool DeleteRecord(const QString& id);
    void CaptureSelection();
    void RestoreSelection();

    QStringList IdSelection;
    std::unique_ptr<SqlRecord> EditRecord;
    int32_t EditRecordIndex = 0;

private:
    bool validRow(int32_t row) const { return row >= 0 && row < rowCount(); }
    void fillCells(int32_t row, const SqlRecord& record);
    void walkEditableCells(int32_t row, int32_t column, int step);
};
