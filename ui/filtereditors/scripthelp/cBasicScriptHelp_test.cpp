/*
 * Checks the script help lookups against the database shipped beside the test program and against
 * a four-row file built in a temporary folder. The first two tests hold the shipped items against
 * the engine's and the script context's function tables, then run each item's example and compare
 * its messages with those the help promises. The other tests set the libraries folder before they
 * open the help, because the opening looks for the file there. Between them they fix the filters,
 * the refusal of writes and the answers given when no database is found.
 */
#include "ui/filtereditors/scripthelp/cBasicScriptHelp.h"

#include "filters/script/cQNFBasicScriptContext.h"
#include "platform/script/ScriptBuiltins.h"
#include "platform/script/SorelScript.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Points the program's "Libraries" folder somewhere for one test.
class LibrariesAt {
public:
    explicit LibrariesAt(const QString& folder) {
        // The variable belongs to the whole process, so the object has to be in place before the
        // help is opened. The destructor removes the variable and does not put an earlier value
        // back, so two of these must not overlap.
        qputenv("VORLANE_LIBRARIES_DIR", folder.toUtf8());
    }
    ~LibrariesAt() { qunsetenv("VORLANE_LIBRARIES_DIR"); }
    // A copy would unset the variable at its own end, while the first object still relies on it.
    LibrariesAt(const LibrariesAt&) = delete;
    LibrariesAt& operator=(const LibrariesAt&) = delete;
};

QString shippedFile() {
    return QCoreApplication::applicationDirPath() + "/Libraries/BasicScriptHelp.rsd";
}

QByteArray digest(const QString& file) {
    QFile in(file);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a void function such as writeFixture.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

// A help file of four items, one of them in a category holding a quote.
void writeFixture(const QString& file) {
    const QString connection = "fixture";
    {
        // The inner block ends the database and query objects before removeDatabase is called; Qt
        // requires that no object still uses a connection when it is removed.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec("create table HelpItems (ID integer primary key, HelpLabel text, "
                               "HelpText text, InsertText text, Category text, Language text)"));
        // Categories and languages overlap, so each filter alone and both together select
        // different rows. The doubled quote is SQL's escape: the stored category is It's.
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
    // "Mid(s, n)" gives "Mid"; a label without "(" is taken whole, trimmed.
    return label.section('(', 0, 0).trimmed().toStdString();
}

// One item of the shipped database.
struct Item {
    QString Id, Label, Help, Category;
    // The items of the language reference describe statements, operators and types.
    bool IsLanguage() const { return Category.startsWith("Language:"); }
};

std::vector<Item> shippedItems(cBasicScriptHelp& help) {
    std::vector<Item> items;
    // The database is dereferenced unchecked, so callers assert that Open succeeded first.
    QSqlQuery query(*help.GetDatabase());
    EXPECT_TRUE(query.exec("select ID, HelpLabel, HelpText, Category from HelpItems"));
    while (query.next())
        items.push_back({query.value(0).toString(), query.value(1).toString(),
                         query.value(2).toString(), query.value(3).toString()});
    return items;
}

// An example of a help text: the script (the lines after "Example:" indented by four blanks)
// and the messages it shows ("Shows:" lines).
struct Example {
    std::string Script;
    std::vector<std::string> Shows;
};

std::optional<Example> exampleOf(const QString& help) {
    const QStringList lines = help.split('\n');
    // Only a line that is exactly "Example:" matches; without one the item has no example.
    const qsizetype start = lines.indexOf("Example:");
    if (start < 0)
        return std::nullopt;
    Example example;
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        // The lines "Example:", "    a", "      b", "Shows: x" give the script "a\n  b\n" and one
        // message "x". Only four blanks are cut, so deeper indentation survives; lines of other
        // forms are skipped without ending the example.
        if (lines[i].startsWith("    "))
            example.Script += lines[i].mid(4).toStdString() + "\n";
        else if (lines[i].startsWith("Shows: "))
            example.Shows.push_back(lines[i].mid(7).toStdString());
    }
    return example;
}

// Runs an example as a script filter runs it: the engine with the script context, whose Input
// is answered "yes".
class ExampleEngine : public SorelScript {
public:
    std::vector<std::string> Shown;
    // Stays empty unless a compiler or runtime error is reported, which is how a test knows that
    // the run succeeded.
    std::string Error;

protected:
    void Event_Print(const std::string& message) override { Shown.push_back(message); }
    std::string Event_Input(const std::string&) override { return "yes"; }
    void Event_CompilerError(int32_t line, int32_t, const std::string& message) override {
        Error = "line " + std::to_string(line) + ": " + message;
    }
    void Event_RuntimeError(int32_t line, const RuntimeException& error) override {
        Error = "line " + std::to_string(line) + ": " + error.Message();
    }
};

} // namespace

TEST(cBasicScriptHelp, TheShippedDatabaseCoversEveryCallableFunctionAndTheLanguage) {
    std::set<std::string> callable;
    for (const ScriptBuiltin& builtin : ScriptBuiltins::Table())
        callable.insert(builtin.Name);
    for (const ScriptMethod& method : cQNFBasicScriptContext().ScriptMethods())
        callable.insert(method.Name);

    cBasicScriptHelp help;
    ASSERT_TRUE(help.Open()) << "no database at " << shippedFile().toStdString();
    std::set<std::string> described;
    int languageItems = 0;
    for (const Item& item : shippedItems(help)) {
        SCOPED_TRACE(item.Label.toStdString());
        EXPECT_FALSE(help.GetHelpText(item.Id).isEmpty());
        if (item.IsLanguage()) {
            ++languageItems;
            continue;
        }
        EXPECT_TRUE(callable.count(namedFunction(item.Label)));
        // The insert text is held against the untrimmed label up to "(", so a blank before the
        // parenthesis would have to be there too.
        EXPECT_TRUE(help.GetInsertText(item.Id).startsWith(item.Label.section('(', 0, 0)));
        described.insert(namedFunction(item.Label));
    }
    // Equality of the sets also finds a callable function that no item describes, which the check
    // inside the loop cannot see.
    EXPECT_EQ(described, callable);
    EXPECT_GT(languageItems, 0);
}

TEST(cBasicScriptHelp, EveryExampleRunsAndShowsWhatItsHelpSays) {
    std::set<std::string> builtins;
    for (const ScriptBuiltin& builtin : ScriptBuiltins::Table())
        builtins.insert(builtin.Name);

    cBasicScriptHelp help;
    ASSERT_TRUE(help.Open()) << "no database at " << shippedFile().toStdString();
    int run = 0;
    for (const Item& item : shippedItems(help)) {
        SCOPED_TRACE(item.Label.toStdString());
        const std::optional<Example> example = exampleOf(item.Help);
        // The language and the engine's own functions are shown by example.
        if (item.IsLanguage() || builtins.count(namedFunction(item.Label))) {
            // Fatal, because the next line dereferences the example. Functions of the script
            // context may go without one, but an example they do have is run like the others.
            ASSERT_TRUE(example.has_value());
            EXPECT_FALSE(example->Shows.empty());
        }
        if (!example)
            continue;
        // A new engine for each item keeps messages and errors of one example out of the next.
        ExampleEngine engine;
        engine.Context = std::make_shared<cQNFBasicScriptContext>();
        engine.Source = example->Script;
        engine.Run();
        EXPECT_EQ(engine.Error, "") << example->Script;
        EXPECT_EQ(engine.Shown, example->Shows) << example->Script;
        ++run;
    }
    // Without this the test would pass on an empty table, having run nothing.
    EXPECT_GT(run, 0);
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
    // An empty category or language sets no filter, and labels are expected in ID order. The last
    // case is matched as plain text and finds nothing; pasted into the SQL between quotes it would
    // make the condition true for all four rows.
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
    // An unknown id gives an empty text, and so does this one: it is compared as a whole and does
    // not select row 1.
    EXPECT_EQ(help.GetInsertText("1 or 1=1"), "");
}

TEST(cBasicScriptHelp, TheFileIsNeverWrittenNorCreated) {
    // Taken before the help opens the file; the second digest follows the inner block, when the
    // help object is gone.
    const QByteArray before = digest(shippedFile());
    {
        cBasicScriptHelp help;
        ASSERT_TRUE(help.Open());
        QSqlQuery query(*help.GetDatabase());
        EXPECT_FALSE(query.exec("delete from HelpItems"));
        EXPECT_FALSE(query.exec("create table Other (x)"));
    }
    EXPECT_EQ(digest(shippedFile()), before);

    QTemporaryDir empty;
    // Set only now, so that the first half of the test still opens the shipped file.
    LibrariesAt at(empty.path());
    cBasicScriptHelp help;
    EXPECT_FALSE(help.Open());
    // An opening is never repeated, even once the file has come.
    writeFixture(empty.filePath("BasicScriptHelp.rsd"));
    // Open answers true here although the first attempt found nothing, so a true result does not
    // prove that there is a database. The empty text for id 1, which the fixture holds as "help
    // 1", shows that the file was not opened.
    EXPECT_TRUE(help.Open());
    EXPECT_EQ(help.GetHelpText("1"), "");
    QStringList ids, labels;
    help.GetHelpLabels(ids, labels, "", "");
    EXPECT_TRUE(ids.isEmpty());
}

TEST(cBasicScriptHelp, WithoutALibrariesFolderTheRunHasOneObjectAndNoDatabase) {
    QTemporaryDir root;
    const QString missing = root.filePath("no such folder");
    // Set before the shared object is first asked for in this test.
    LibrariesAt at(missing);
    cBasicScriptHelp* help = BasicScriptHelp::BasicScriptHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(BasicScriptHelp::BasicScriptHelp(), help);
    EXPECT_FALSE(BasicScriptHelp::BasicScriptHelpDB().has_value());
    // True again without a database, as with a repeated opening; the lookups then answer empty
    // texts.
    EXPECT_TRUE(BasicScriptHelp::OpenBasicScriptHelp());
    EXPECT_EQ(help->GetHelpText("1"), "");
    // Looking for the file must not create the folder either.
    EXPECT_FALSE(QDir(missing).exists());
}
