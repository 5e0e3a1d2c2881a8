/*
 * Reads one row through Qt SQL and writes changes back to its table. Select copies the row into
 * values_; after Edit has found a table name, SetFieldText alters values_ and collects the altered
 * fields in changed_, from which Update builds its statement. DeleteRecord makes the same table
 * check itself, so it needs no earlier Edit.
 */
#include "ui/lists/SqlRecord.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

namespace {

// The marker in a row query that stands for the record's ID.
const QString kIdMarker = QStringLiteral("^0");

} // namespace

SqlRecord::SqlRecord(QSqlDatabase database, QSqlRecord values)
    : database_(std::move(database)), values_(std::move(values)) {}

std::unique_ptr<SqlRecord> SqlRecord::Select(const QSqlDatabase& database, const QString& query,
                                             const QString& id) {
    QSqlQuery select(database);
    QString prepared = query;
    // The markers are counted before they are replaced, because each positional placeholder needs
    // its own bound value: a query with two markers binds id twice.
    const qsizetype markers = prepared.count(kIdMarker);
    prepared.replace(kIdMarker, QStringLiteral("?"));
    if (!select.prepare(prepared))
        return nullptr;
    for (qsizetype i = 0; i < markers; ++i)
        select.addBindValue(id);
    if (!select.exec() || !select.next())
        return nullptr;
    return std::unique_ptr<SqlRecord>(new SqlRecord(database, select.record()));
}

QString SqlRecord::FieldText(int32_t position) const {
    // A position outside the columns gives an empty text, as QSqlRecord returns an invalid value
    // for it.
    return values_.value(position - 1).toString();
}

void SqlRecord::SetFieldText(int32_t position, const QString& text) {
    if (!editing_ || position < 1 || position > FieldCount())
        return;
    values_.setValue(position - 1, text);
    QSqlField field = values_.field(position - 1);
    // An earlier change of the same field is dropped first, so its column is assigned once. For a
    // first change indexOf gives -1, which remove ignores.
    changed_.remove(changed_.indexOf(field.name()));
    changed_.append(field);
}

QString SqlRecord::table() const {
    const QString name = values_.field(0).tableName();
    return name.isEmpty() ? QString()
                          : database_.driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

bool SqlRecord::Edit() {
    editing_ = FieldCount() > 0 && !table().isEmpty();
    return editing_;
}

bool SqlRecord::Update() {
    if (!editing_)
        return false;
    // With no assignments there would be no valid update statement, so this succeeds without one.
    if (changed_.isEmpty())
        return true;
    QStringList assignments;
    for (int i = 0; i < changed_.count(); ++i)
        assignments << database_.driver()->escapeIdentifier(changed_.fieldName(i),
                                                            QSqlDriver::FieldName) +
                           QStringLiteral(" = ?");
    QSqlQuery update(database_);
    const QString idField =
        database_.driver()->escapeIdentifier(values_.fieldName(0), QSqlDriver::FieldName);
    if (!update.prepare(QStringLiteral("update %1 set %2 where %3 = ?")
                            .arg(table(), assignments.join(QStringLiteral(", ")), idField)))
        return false;
    // Values fill the placeholders in order: the assignments first, then the one in the where
    // clause.
    for (int i = 0; i < changed_.count(); ++i)
        update.addBindValue(changed_.value(i));
    update.addBindValue(values_.value(0));
    if (!update.exec())
        return false;
    // Cleared only on success, so a failed Update can be tried again with the same changes.
    changed_.clear();
    return true;
}

bool SqlRecord::DeleteRecord() {
    if (!Edit())
        return false;
    QSqlQuery erase(database_);
    const QString idField =
        database_.driver()->escapeIdentifier(values_.fieldName(0), QSqlDriver::FieldName);
    if (!erase.prepare(QStringLiteral("delete from %1 where %2 = ?").arg(table(), idField)))
        return false;
    erase.addBindValue(values_.value(0));
    return erase.exec();
}
