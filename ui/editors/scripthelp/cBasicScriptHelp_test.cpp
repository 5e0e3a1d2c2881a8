/*
 * Tests the script help database: the shipped file must describe exactly the callable functions,
 * looked-up values must be treated as plain data, the file must stay unchanged, and a missing
 * database must leave an object that gives empty answers. Tests with a file or folder of their own
 * redirect the program to a temporary folder, which has to be done before the help object is
 * opened.
 */
#include "cBasicScriptHelp.h"

#include "ScriptBuiltins.h"
#include "cQNFBasicScriptContext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// Points the program's "Libraries" folder somewhere for one test.
class LibrariesAt {
public:
    // The environment belongs to the whole process, so one of these should live at a time: the
    // destructor clears the variable outright. A copy would clear it while the other was still in
    // use, which is why copying is ruled out.
    explicit LibrariesAt(const QString& folder) {
        qputenv("VORLANE_LIBRARIES_DIR", folder.toUtf8());
    }
    ~LibrariesAt() { qunsetenv("VORLANE_LIBRARIES_DIR"); }
    LibrariesAt(const LibrariesAt&) = delete;
    LibrariesAt& operator=(const LibrariesAt&) = delete;
};

QString shippedFile() {
    return QCoreApplication::applicationDirPath() + "/Libraries/BasicScriptHelp.rsd";
}

// A file that does not open is recorded as a failure, and the digest is then that of empty data.
QByteArray digest(const QString& file) {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

// A help file of four items, one of them in a category holding a quote.
void writeFixture(const QString& file) {
    // The inner block ends the database and query handles before the connection is removed; Qt
    // warns of a connection still in use otherwise.
    const QString connection = "fixture";
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec("create table HelpItems (ID integer primary key, HelpLabel text, "
                               "HelpText text, InsertText text, Category text, Language text)"));
        // The doubled quote is SQL's way to write one, so the fourth category is stored as It's.
        // Item 2 is the only one not in 'en'.
        ASSERT_TRUE(query.exec("insert into HelpItems values "
                               "(1, 'One', 'help 1', 'ins 1', 'Text', 'en'), "
                               "(2, 'Two', 'help 2', 'ins 2', 'Text', 'de'), "
                               "(3, 'Three', 'help 3', 'ins 3', 'Math', 'en'), "
                               "(4, 'Four', 'help 4', 'ins 4', 'It''s', 'en')"));
    }
    QSqlDatabase::removeDatabase(connection);
}

// The function a label names: its text before "(".
std::string namedFunction(const QString& label) {
    // A label such as "Name(a, b)" gives "Name"; one without a parenthesis gives its whole text.
    return label.section('(', 0, 0).trimmed().toStdString();
}

} // namespace

TEST(cBasicScriptHelp, TheShippedDatabaseCoversEveryCallableFunctionAndNothingElse) {
    // Built-in functions and the script context's methods are gathered in one set, so a name found
    // in both counts once.
    std::set<std::string> callable;
    for (const ScriptBuiltin& builtin : ScriptBuiltins::Table())
        callable.insert(builtin.Name);
    for (const ScriptMethod& method : cQNFBasicScriptContext().ScriptMethods())
        callable.insert(method.Name);

    cBasicScriptHelp help;
    ASSERT_TRUE(help.Open()) << "no database at " << shippedFile().toStdString();
    QStringList ids, labels;
    help.GetHelpLabels(ids, labels, "", "");
    ASSERT_EQ(ids.size(), labels.size());
    std::set<std::string> described;
    for (int i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(labels[i].toStdString());
        EXPECT_TRUE(callable.count(namedFunction(labels[i])));
        EXPECT_FALSE(help.GetHelpText(ids[i]).isEmpty());
        // The label's part before the parenthesis is not trimmed here, so a space in it would have
        // to stand in the inserted text too.
        EXPECT_TRUE(help.GetInsertText(ids[i]).startsWith(labels[i].section('(', 0, 0)));
        described.insert(namedFunction(labels[i]));
    }
    // The loop has shown that nothing unknown is described; the equality also catches a callable
    // function that has no entry.
    EXPECT_EQ(described, callable);
}

TEST(cBasicScriptHelp, LooksUpByBoundValuesOnly) {
    QTemporaryDir libraries;
    writeFixture(libraries.filePath("BasicScriptHelp.rsd"));
    LibrariesAt at(libraries.path());
    cBasicScriptHelp help;
    ASSERT_TRUE(help.Open());

    struct Case {
        const char* category;
        const char* language;
        QStringList labels;
    };
    // An empty category or language sets no limit, and two given ones must both hold: "Text" with
    // "en" leaves out "Two", which is in 'de'. The last category would match every row if it were
    // pasted into the SQL; as a bound value it equals no category, so the list is empty.
    const Case cases[] = {{"", "", {"One", "Two", "Three", "Four"}},
                          {"Text", "", {"One", "Two"}},
                          {"", "en", {"One", "Three", "Four"}},
                          {"Text", "en", {"One"}},
                          {"It's", "", {"Four"}},
                          {"' or '1'='1", "", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "|" + c.language);
        QStringList ids, labels;
        help.GetHelpLabels(ids, labels, c.category, c.language);
        EXPECT_EQ(labels, c.labels);
    }
    // The lists are appended to, never emptied first.
    QStringList ids, labels;
    help.GetHelpLabels(ids, labels, "Math", "");
    help.GetHelpLabels(ids, labels, "Math", "");
    EXPECT_EQ(ids, (QStringList{"3", "3"}));
    EXPECT_EQ(labels, (QStringList{"Three", "Three"}));

    EXPECT_EQ(help.GetHelpText("2"), "help 2");
    EXPECT_EQ(help.GetInsertText("2"), "ins 2");
    EXPECT_EQ(help.GetHelpText("99"), "");
    // Pasted into the SQL, this identifier would find item 1; as a value it matches no row.
    EXPECT_EQ(help.GetInsertText("1 or 1=1"), "");
}

TEST(cBasicScriptHelp, TheFileIsNeverWrittenNorCreated) {
    // The block below ends the help object before the second digest is taken, so anything written
    // on closing would show as well.
    const QByteArray before = digest(shippedFile());
    {
        cBasicScriptHelp help;
        ASSERT_TRUE(help.Open());
        QSqlQuery query(*help.GetDatabase());
        // Changing rows and changing the schema must both be refused on the object's own
        // connection.
        EXPECT_FALSE(query.exec("delete from HelpItems"));
        EXPECT_FALSE(query.exec("create table Other (x)"));
    }
    EXPECT_EQ(digest(shippedFile()), before);

    QTemporaryDir empty;
    LibrariesAt at(empty.path());
    cBasicScriptHelp help;
    EXPECT_FALSE(help.Open());
    // An opening is never repeated, even once the file has come.
    writeFixture(empty.filePath("BasicScriptHelp.rsd"));
    // True here means that the opening has already been tried, not that a database is there: the
    // lookups below still find nothing.
    EXPECT_TRUE(help.Open());
    EXPECT_EQ(help.GetHelpText("1"), "");
    QStringList ids, labels;
    help.GetHelpLabels(ids, labels, "", "");
    EXPECT_TRUE(ids.isEmpty());
}

TEST(cBasicScriptHelp, WithoutALibrariesFolderTheRunHasOneObjectAndNoDatabase) {
    QTemporaryDir root;
    const QString missing = root.filePath("no such folder");
    LibrariesAt at(missing);
    // One object serves the whole run, which is why both calls give the same pointer. The other
    // tests use objects of their own and do not depend on what this one opened.
    cBasicScriptHelp* help = BasicScriptHelp::BasicScriptHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(BasicScriptHelp::BasicScriptHelp(), help);
    EXPECT_FALSE(BasicScriptHelp::BasicScriptHelpDB().has_value());
    // The answer is true although the line before found no database, so callers cannot take it as
    // proof of one.
    EXPECT_TRUE(BasicScriptHelp::OpenBasicScriptHelp());
    EXPECT_EQ(help->GetHelpText("1"), "");
    EXPECT_FALSE(QDir(missing).exists());
}
