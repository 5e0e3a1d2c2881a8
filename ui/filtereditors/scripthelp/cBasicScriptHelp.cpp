/*
 * Looks up script help in a read-only SQLite file through Qt's SQL classes. An object registers a
 * named connection in Open, answers queries while it is open, and unregisters it in Close or on
 * destruction. The functions at the end share one such object, replace it when the Libraries
 * folder changes, and release it with the application.
 */
#include "ui/filtereditors/scripthelp/cBasicScriptHelp.h"

#include "common/AppFolders.h"
#include "common/QtText.h"
#include "common/Universals.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

#include <filesystem>
#include <memory>

namespace {

constexpr const char* kFileName = "BasicScriptHelp.rsd";

// Qt keeps connections in a global registry by name. The object's address keeps the names of live
// objects apart, and Close can compute the same name again.
QString connectionName(const cBasicScriptHelp* help) {
    return QStringLiteral("BasicScriptHelp-%1").arg(quintptr(help));
}

} // namespace

cBasicScriptHelp::~cBasicScriptHelp() {
    // During destruction this calls the Close of this class, even if a derived class overrides it.
    Close();
}

bool cBasicScriptHelp::Open() {
    if (db)
        return true;
    const std::filesystem::path folder = AppFolders::LibrariesFolder();
    std::error_code error;
    // Tested before db is set, so a missing folder leaves the object unopened and a later call
    // tries again. The error_code overload reports failure without throwing.
    if (!std::filesystem::is_directory(folder, error))
        return false;
    db = QSqlDatabase::addDatabase("QSQLITE", connectionName(this));
    db->setDatabaseName(QtText::fromUtf8((folder / kFileName).string()));
    // Read-only: SQLite then never creates a missing file, and the shipped file stays as it is.
    db->setConnectOptions("QSQLITE_OPEN_READONLY");
    return db->open();
}

void cBasicScriptHelp::Close() {
    if (!db)
        return;
    db->close();
    // The handle must go before removeDatabase, because Qt warns about a connection still in use
    // while a QSqlDatabase refers to it.
    db.reset();
    QSqlDatabase::removeDatabase(connectionName(this));
}

void cBasicScriptHelp::GetHelpLabels(QStringList& ids, QStringList& labels, const QString& category,
                                     const QString& language) {
    if (!db || !db->isOpen())
        return;
    QString sql = "select ID, HelpLabel from HelpItems";
    // Conditions and bound values are added in the same order, so each placeholder gets its own
    // value. With only a language given, the query ends in "where Language = ?" and has one value
    // to bind.
    QStringList conditions;
    if (!category.isEmpty())
        conditions << "Category = ?";
    if (!language.isEmpty())
        conditions << "Language = ?";
    if (!conditions.isEmpty())
        sql += " where " + conditions.join(" and ");
    QSqlQuery query(*db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return;
    if (!category.isEmpty())
        query.addBindValue(category);
    if (!language.isEmpty())
        query.addBindValue(language);
    if (!query.exec())
        return;
    while (query.next()) {
        // Both lists grow together, so an ID and its label share an index if the lists were
        // equally long on entry.
        ids.append(query.value(0).toString());
        labels.append(query.value(1).toString());
        Universals::Yield();
    }
}

QString cBasicScriptHelp::GetHelpText(const QString& id) {
    return lookUp("HelpText", id);
}

QString cBasicScriptHelp::GetInsertText(const QString& id) {
    return lookUp("InsertText", id);
}

QString cBasicScriptHelp::lookUp(const char* column, const QString& id) const {
    if (!db || !db->isOpen())
        return {};
    QSqlQuery query(*db);
    // A column name cannot be a bound parameter, so it is put into the text; it comes only from
    // the two fixed names above, while the id is bound.
    if (!query.prepare(QStringLiteral("select %1 from HelpItems where ID = ?").arg(column)))
        return {};
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toString();
}

namespace BasicScriptHelp {

namespace {

std::unique_ptr<cBasicScriptHelp>& theHelp() {
    static std::unique_ptr<cBasicScriptHelp> help;
    return help;
}

// The Libraries folder the help was opened from.
std::filesystem::path& openedFrom() {
    static std::filesystem::path folder;
    return folder;
}

// A database connection must close while Qt's SQL drivers still exist.
void release() {
    theHelp().reset();
}

} // namespace

bool OpenBasicScriptHelp() {
    const std::filesystem::path folder = AppFolders::LibrariesFolder();
    if (theHelp() && openedFrom() == folder)
        return true;
    // Registered only while no object exists, so a change of folder does not add the routine
    // again.
    if (!theHelp())
        qAddPostRoutine(release);
    // Kept even when the opening fails, so that it is not tried again for the same folder.
    theHelp() = std::make_unique<cBasicScriptHelp>();
    openedFrom() = folder;
    return theHelp()->Open();
}

// The pointer is never null, but the object is replaced when a later call finds another Libraries
// folder, so callers should not keep it.
cBasicScriptHelp* BasicScriptHelp() {
    OpenBasicScriptHelp();
    return theHelp().get();
}

// Empty when the Libraries folder is missing; otherwise it holds a connection, which may have
// failed to open.
std::optional<QSqlDatabase> BasicScriptHelpDB() {
    OpenBasicScriptHelp();
    return theHelp()->GetDatabase();
}

} // namespace BasicScriptHelp
