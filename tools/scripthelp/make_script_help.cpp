// Builds the script help database "BasicScriptHelp.rsd" from its text source at build time.
//
// Usage: make_script_help SOURCE.txt OUTPUT.rsd
//
// The database is written beside the output under a temporary name and renamed over it, so that
// a failed run never leaves a half-written file in the "Libraries" folder.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct HelpItem {
    QString Label;
    QString Insert;
    QString Help;
    QString Category;
};

QString failure;

// Records the message and answers false, so that a bool function can fail in one statement; main
// prints what was recorded.
bool fail(const QString& message) {
    failure = message;
    return false;
}

// Reads the items of the source; none when it is malformed.
std::optional<std::vector<HelpItem>> readItems(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(path + ": " + file.errorString());
        return std::nullopt;
    }
    std::vector<HelpItem> items;
    QString category;
    QTextStream in(&file);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine();
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(number);
        // Skipped inside help text too, but not directly below a heading, where the insert line is
        // read without this test.
        if (line.startsWith('#'))
            continue;
        if (line.startsWith("@category ")) {
            // 10 is the length of "@category "; the category holds for the items that follow until
            // the next such line.
            category = line.mid(10).trimmed();
        } else if (line.startsWith("== ")) {
            if (category.isEmpty()) {
                fail(where + "an item before any @category");
                return std::nullopt;
            }
            items.push_back({line.mid(3).trimmed(), {}, {}, category});
            const QString insert = in.readLine();
            // The insert line was read outside the loop's own count, and later messages need the
            // right number.
            ++number;
            if (!insert.startsWith("insert: ")) {
                fail(where + "the item's next line must be \"insert: TEXT\"");
                return std::nullopt;
            }
            // Not trimmed, unlike the label, so spaces at either end of the inserted text survive.
            items.back().Insert = insert.mid(8);
        } else if (!items.empty()) {
            // Blank lines are kept here as paragraph breaks; those at the ends of the text go in
            // the trim after the loop.
            items.back().Help += line + '\n';
        } else if (!line.trimmed().isEmpty()) {
            fail(where + "text before the first item");
            return std::nullopt;
        }
    }
    for (HelpItem& item : items)
        item.Help = item.Help.trimmed();
    return items;
}

bool writeDatabase(const std::vector<HelpItem>& items, const QString& path) {
    const QString connection = QStringLiteral("make_script_help");
    // The block ends the life of the query and the database handle before removeDatabase, which Qt
    // requires to run with no user of the connection left.
    bool written = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(path);
        if (!database.open())
            return fail(path + ": " + database.lastError().text());
        QSqlQuery query(database);
        // The chain stops at the first step that fails, and the loop and the commit below then do
        // nothing.
        written = query.exec("create table HelpItems (ID integer primary key, HelpLabel text, "
                             "HelpText text, InsertText text, Category text, Language text)") &&
                  database.transaction() &&
                  query.prepare("insert into HelpItems (HelpLabel, HelpText, InsertText, "
                                "Category, Language) values (?, ?, ?, ?, 'en')");
        for (const HelpItem& item : items) {
            if (!written)
                break;
            // Values bind by position, so this order must match the column list of the insert:
            // help before insert text, unlike in HelpItem.
            query.addBindValue(item.Label);
            query.addBindValue(item.Help);
            query.addBindValue(item.Insert);
            query.addBindValue(item.Category);
            written = query.exec();
        }
        written = written && database.commit();
        if (!written)
            fail(path + ": " + query.lastError().text());
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "Usage: make_script_help SOURCE.txt OUTPUT.rsd\n");
        return 2;
    }
    const QString output = arguments[2];
    const QString temporary = output + ".new";
    // A file left by an interrupted run would already hold the table, and "create table" would
    // fail on it.
    QFile::remove(temporary);
    const auto items = readItems(arguments[1]);
    // Each step runs only if the one before succeeded, so the output is replaced only after the
    // new database is committed and closed.
    const bool made = items && writeDatabase(*items, temporary) &&
                      std::rename(qPrintable(temporary), qPrintable(output)) == 0;
    if (!made) {
        QFile::remove(temporary);
        std::fprintf(stderr, "make_script_help: %s\n", qPrintable(failure));
        return 1;
    }
    return 0;
}
