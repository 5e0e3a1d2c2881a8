// One record of a query result, as the SQL list box reads, edits, writes and deletes it. The
// record knows its table and its ID (the first result column) from the result itself; changes
// and the deletion are written by that ID through bound statements, so no value is ever spliced
// into SQL text.
#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <cstdint>
#include <memory>

class SqlRecord {
public:
    // The first record of a query run with every "^0" bound to id; nullptr when the query fails
    // or gives no record.
    static std::unique_ptr<SqlRecord> Select(const QSqlDatabase& database, const QString& query,
                                             const QString& id);

    // The number of result columns; positions count from 1.
    int32_t FieldCount() const { return int32_t(values_.count()); }
    QString FieldText(int32_t position) const;
    // Changes a field of a record opened for editing; ignored otherwise.
    void SetFieldText(int32_t position, const QString& text);

    // Opens the record for changes; false when its table cannot be told from the result.
    bool Edit();
    // Writes the changed fields back to the record's row; false on a database error.
    bool Update();
    // Deletes the record's row from its table; false on a database error.
    bool DeleteRecord();

private:
    SqlRecord(QSqlDatabase database, QSqlRecord values);
    // The table of the result's first column (the ID column), with its name quoted.
    QString table() const;

    QSqlDatabase database_;
    QSqlRecord values_;
    QSqlRecord changed_;
    bool editing_ = false;
};
