// The script help database: for each function a script can call, a label, a help text and the
// text a double click inserts. The file "BasicScriptHelp.rsd" ships read-only in "Libraries";
// it is opened read-only, so a missing file is never created, and no lookup ever shows a
// message: every failure ends in an empty answer.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class cBasicScriptHelp {
public:
    cBasicScriptHelp() = default;
    cBasicScriptHelp(const cBasicScriptHelp&) = delete;
    cBasicScriptHelp& operator=(const cBasicScriptHelp&) = delete;
    virtual ~cBasicScriptHelp();

    // Connects to the help file once: true when connected, or when an earlier call made the
    // database object, whatever became of its connection.
    virtual bool Open();
    virtual void Close();
    // Appends the ID and label of each item of that category and language (an empty value
    // matches every item), in the database's order, letting the event loop run between rows.
    virtual void GetHelpLabels(QStringList& ids, QStringList& labels, const QString& category,
                               const QString& language);
    virtual QString GetHelpText(const QString& id);
    virtual QString GetInsertText(const QString& id);
    virtual std::optional<QSqlDatabase> GetDatabase() const { return db; }

protected:
    std::optional<QSqlDatabase> db;

private:
    QString lookUp(const char* column, const QString& id) const;
};

// The one help object of the run, made and opened on first use (and again when the Libraries
// folder in use is another) and released before the application object goes.
namespace BasicScriptHelp {

bool OpenBasicScriptHelp();
cBasicScriptHelp* BasicScriptHelp();
std::optional<QSqlDatabase> BasicScriptHelpDB();

} // namespace BasicScriptHelp
