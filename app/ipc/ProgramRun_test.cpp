/*
 * Starts the program in a throwaway sandbox folder and checks what a user would see: the exit
 * status, both output streams and the bytes left in files. A test first puts its texts, filter
 * library or preferences into the sandbox, then runs the program there and compares. Preferences
 * are prepared in the test's own process through InstalledVorlane, with VORLANE_CONFIG_DIR
 * pointing at the sandbox, and must be saved before the run because the program sees just what is
 * stored on disk. Checks that nothing was written take a snapshot of the folder after that setup
 * and compare it with one taken after the run.
 */
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/ipc/ProgramTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>

namespace {

using ::testing::ContainsRegex;
using ::testing::Not;

QString path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// One row of the table below. The input is fed to standard input and stays empty where the text
// comes from --string; the label tells a failing row apart in the test output.
struct TextCase {
    const char* label;
    QStringList arguments;
    std::string input;
    std::string output;
};

// Every file of the folder with its bytes.
std::map<std::filesystem::path, std::string> filesIn(const std::filesystem::path& folder) {
    // A map is ordered by path, so two snapshots compare equal whatever order the directory
    // iterator yields. A file added, removed or changed makes them differ. Subfolders are not
    // entered.
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path()] = ProgramSandbox::Read(entry.path());
    return files;
}

} // namespace

TEST(ProgramRun, FiltersTextsFromArgumentsAndStandardInput) {
    const ProgramSandbox sandbox;
    // Outputs are compared exactly, so a newline added after a --string result would fail. With
    // two filters, "cat=bird" becomes "dog=bird" and then "bird=dog". U+FEFF comes out as its
    // UTF-8 bytes EF BB BF; that literal is split because the "a" of "a dog" is a hex digit and
    // would otherwise be taken into the \xBF escape.
    const std::vector<TextCase> cases = {
        {"string, one filter",
         {"--filter", "Cat To Dog", "--string", "a cat, a cat"},
         "",
         "a dog, a dog"},
        {"standard input, one filter",
         {"--filter", "Swap Pairs"},
         "x=y\nfoo=bar\n",
         "y=x\nbar=foo\n"},
        {"string, two filters in order",
         {"--filter", "Cat To Dog", "--filter", "Swap Pairs", "--string", "cat=bird"},
         "",
         "bird=dog"},
        {"string beginning with U+FEFF, an ordinary character there",
         {"--filter", "Cat To Dog", "--string", QStringLiteral("\uFEFFa cat")},
         "",
         "\xEF\xBB\xBF"
         "a dog"},
        {"standard input, sort",
         {"--filter", "Sort Lines"},
         "pear\napple\nfig\n",
         "apple\nfig\npear\n"},
        {"standard input, sort by the second field",
         {"--filter", "Sort By Second Field"},
         "a\tz\nb\tx\nc\ty\n",
         "b\tx\nc\ty\na\tz\n"},
    };
    for (const TextCase& c : cases) {
        const ProgramResult result = sandbox.Run(c.arguments, c.input);
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(result.Status, 0) << c.label << ": " << result.Err;
        EXPECT_EQ(result.Out, c.output) << c.label;
    }
}

// A filtered text that cannot be printed is a failure that says so, from either road that prints.
TEST(ProgramRun, AStandardOutputThatCannotBeWrittenFailsAndSaysSo) {
    const ProgramSandbox sandbox;
    // Writing to /dev/full fails as if the disk were full. The first command takes its text from
    // --string, the second from standard input. A shell is needed for the redirection and the
    // pipe, and a pipeline's status is that of its last command, here the program.
    for (const char* command : {R"("$VORLANE" --filter "Cat To Dog" --string "a cat" > /dev/full)",
                                R"(echo "a cat" | "$VORLANE" --filter "Cat To Dog" > /dev/full)"}) {
        const ProgramResult result = sandbox.RunShell(command);
        EXPECT_EQ(result.Status, 1) << command;
        // The whole of standard error is compared, so a second message would fail too.
        EXPECT_EQ(result.Err, "vorlane: Standard output could not be written.\n") << command;
    }
}

TEST(ProgramRun, FiltersFilesInPlaceWithSeveralFilters) {
    const ProgramSandbox sandbox;
    const auto first = sandbox.Write("first.txt", "cat=mouse\n");
    // Without "=" there is no pair to swap, so just the first filter changes this text, and its
    // CRLF line end has to survive. The other file goes from "cat=mouse" through "dog=mouse" to
    // "mouse=dog".
    const auto second = sandbox.Write("second.txt", "no pair, one cat\r\n");
    const ProgramResult result = sandbox.Run(
        {"--filter", "Cat To Dog", "--filter", "Swap Pairs", path(first), path(second)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Results go into the files, so nothing may be printed.
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(ProgramSandbox::Read(first), "mouse=dog\n");
    EXPECT_EQ(ProgramSandbox::Read(second), "no pair, one dog\r\n");
}

// The valid filter comes first and both files contain "cat", so applying filters before all the
// names are resolved would show up as a changed file.
TEST(ProgramRun, AMissingFilterNameTouchesNoFile) {
    const ProgramSandbox sandbox;
    const auto file = sandbox.Write("file.txt", "cat\n");
    const auto other = sandbox.Write("other.txt", "a cat\n");
    const ProgramResult result = sandbox.Run(
        {"--filter", "Cat To Dog", "--filter", "No Such Filter", path(file), path(other)});
    EXPECT_NE(result.Status, 0);
    EXPECT_NE(result.Err.find("No Such Filter"), std::string::npos) << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(file), "cat\n");
    EXPECT_EQ(ProgramSandbox::Read(other), "a cat\n");
}

// A filter whose result would pass the most a text holds: 40,000 x, each becoming 60,000 y, is
// 2.4 GB. The library is replaced by one that holds that filter alone.
TEST(ProgramRun, AResultTooLargeFailsWithTheLimitAndWritesNothing) {
    const ProgramSandbox sandbox;
    sandbox.Write("config/Kelmorn Works/Vorlane/Vorlane Filters.xml",
                  R"(<?xml version="1.0" encoding="UTF-8"?>)"
                  R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
                  R"( applicationversion="3"><filters type="list" version="1" count="1">)"
                  R"(<item0 type="replace text filter" version="1">)"
                  R"(<name type="string" version="1">Grow</name>)"
                  R"(<findstring type="string" version="1">x</findstring>)"
                  R"(<replacestring type="string" version="1">)" +
                      std::string(60000, 'y') + "</replacestring></item0></filters></root>");
    // 40,000 × 60,000 is 2,400,000,000 bytes, above the limit of 2,147,483,647, while the input
    // itself stays small enough to be passed as a single command-line argument.
    const std::string text(40000, 'x');
    const auto file = sandbox.Write("file.txt", text);
    const struct {
        const char* label;
        QStringList arguments;
        std::string input;
    } cases[] = {
        {"standard input", {"--filter", "Grow"}, text},
        {"string", {"--filter", "Grow", "--string", QString::fromStdString(text)}, ""},
        {"file in place", {"--filter", "Grow", path(file)}, ""},
    };
    for (const auto& c : cases) {
        const ProgramResult result = sandbox.Run(c.arguments, c.input);
        EXPECT_EQ(result.Status, 1) << c.label;
        // The message is searched for within standard error, so other text around it is allowed.
        EXPECT_NE(result.Err.find("Result too large: a text holds at most 2,147,483,647 bytes."),
                  std::string::npos)
            << c.label << ": " << result.Err;
        EXPECT_EQ(result.Out, "") << c.label;
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing two texts of 40,000
        // characters. The file is checked after each case, also those that do not name it.
        EXPECT_TRUE(ProgramSandbox::Read(file) == text) << c.label;
    }
}

// A call builds the filters it names, not the rest of the library: an item that cannot be read
// disturbs only a call that names it.
TEST(ProgramRun, ACallReadsOnlyTheFiltersItNames) {
    const ProgramSandbox sandbox;
    // The item of the unknown type stands first, so a call for "Cat To Dog" has to get past it.
    const std::string library =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
        R"( applicationversion="3"><filters type="list" version="1" count="1">)"
        R"(<item0 type="future filter" version="1"><name type="string" version="1">Later</name>)"
        R"(</item0><item1 type="replace text filter" version="1">)"
        R"(<name type="string" version="1">Cat To Dog</name>)"
        R"(<findstring type="string" version="1">cat</findstring>)"
        R"(<replacestring type="string" version="1">dog</replacestring></item1></filters></root>)";
    sandbox.Write("config/Kelmorn Works/Vorlane/Vorlane Filters.xml", library);
    const ProgramResult named = sandbox.Run({"--filter", "Cat To Dog", "--string", "a cat"});
    EXPECT_EQ(named.Status, 0);
    EXPECT_EQ(named.Out, "a dog");
    // The item that cannot be read is not even mentioned when the call does not name it.
    EXPECT_EQ(named.Err, "");

    // Naming the item gives two messages: one with its name and type, and one saying that no such
    // filter exists.
    const ProgramResult unreadable = sandbox.Run({"--filter", "Later", "--string", "a cat"});
    EXPECT_EQ(unreadable.Status, 1);
    EXPECT_EQ(unreadable.Out, "");
    EXPECT_NE(unreadable.Err.find("\"Later\" (future filter)"), std::string::npos)
        << unreadable.Err;
    EXPECT_NE(unreadable.Err.find("There is no filter named \"Later\""), std::string::npos)
        << unreadable.Err;
    // Neither run may rewrite the library, or the item this program cannot read could be lost. The
    // file is the one written above through its path relative to the sandbox.
    EXPECT_EQ(ProgramSandbox::Read(sandbox.PreferencesFolder() / "Vorlane Filters.xml"), library);
}

TEST(ProgramRun, RewritesAFileWholeByReplacingItAndAnUnchangedOneNotAtAll) {
    const ProgramSandbox sandbox;
    const auto changed = sandbox.Write("changed.txt", "cat\n");
    const auto unchanged = sandbox.Write("unchanged.txt", "bird\n");
    // The keyword struct is required, because the function stat hides the type of the same name.
    struct stat before {
    }, beforeUnchanged{}, after{}, afterUnchanged{};
    ::stat(changed.c_str(), &before);
    ::stat(unchanged.c_str(), &beforeUnchanged);
    const ProgramResult result =
        sandbox.Run({"--filter", "Cat To Dog", path(changed), path(unchanged)});
    // The comparisons below mean nothing after a failed run, so the test stops here in that case.
    ASSERT_EQ(result.Status, 0) << result.Err;
    ::stat(changed.c_str(), &after);
    ::stat(unchanged.c_str(), &afterUnchanged);
    // A new file renamed over the old one: another inode, and nothing left beside it.
    EXPECT_NE(before.st_ino, after.st_ino);
    // "bird" contains no "cat", so the filter leaves this text as it was and the file must not be
    // replaced.
    EXPECT_EQ(beforeUnchanged.st_ino, afterUnchanged.st_ino);
    // A replacement is a new file with a mode of its own, so the old permissions have to be
    // carried over to it.
    EXPECT_EQ(before.st_mode, after.st_mode);
    // The iterator does not enter subfolders, so config counts once whatever it holds.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(sandbox.Root()))
        ++entries;
    EXPECT_EQ(entries, 3); // config and the two files: no temporary file, no cache
}

TEST(ProgramRun, AFileInWindows1252StaysInWindows1252) {
    ProgramSandbox sandbox;
    {
        // The two default encodings, stored by the preferences store itself.
        qputenv("VORLANE_CONFIG_DIR",
                QByteArray::fromStdString(sandbox.PreferencesFolder().string()));
        // Created after the variable is set, so that it works on the sandbox's folder. The order
        // is load, set, save; without the save the program would not see the two encodings.
        InstalledVorlane app;
        app.LoadPreferences();
        PreferencesExt::SetPreference("DefaultOpenFileEncoding", std::string("WindowsLatin1"));
        PreferencesExt::SetPreference("DefaultSaveFileEncoding", std::string("WindowsLatin1"));
        app.SavePreferences();
        // The variable belongs to the whole test process and would otherwise reach the tests that
        // follow.
        qunsetenv("VORLANE_CONFIG_DIR");
    }
    // E9 before a space and a lone 80 are not valid UTF-8, so reading the file as UTF-8 could not
    // keep them. In Windows-1252 they are é and the euro sign.
    const auto file = sandbox.Write("latin.txt", "caf\xe9 cat \x80\n");
    const ProgramResult result = sandbox.Run({"--filter", "Cat To Dog", path(file)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(file), "caf\xe9 dog \x80\n");
}

TEST(ProgramRun, WithoutALibraryFileTheShippedFiltersServeAndNothingIsWritten) {
    struct Case {
        const char* label;
        bool firstRun;
        // Whether the user hears that the library file could not be loaded.
        bool told;
    };
    // On a first run a missing library is expected and passes in silence; on a later run its
    // absence is reported. The output is the same in both.
    const std::vector<Case> cases = {
        {"first run", true, false},
        {"later run", false, true},
    };
    for (const Case& c : cases) {
        ProgramSandbox sandbox;
        const std::filesystem::path folder = sandbox.PreferencesFolder();
        std::filesystem::remove(folder / "Vorlane Filters.xml");
        if (!c.firstRun) {
            qputenv("VORLANE_CONFIG_DIR",
                    QByteArray::fromStdString(sandbox.PreferencesFolder().string()));
            InstalledVorlane app;
            app.LoadPreferences();
            PreferencesExt::SetPreference("FirstRun", false);
            app.SavePreferences();
            qunsetenv("VORLANE_CONFIG_DIR");
        }
        // Taken after the preferences are saved, so that the setup itself does not count as a
        // change.
        const auto before = filesIn(folder);
        const ProgramResult result = sandbox.Run({"--filter", "Uppercase", "--string", "abc"});
        EXPECT_EQ(result.Status, 0) << c.label << ": " << result.Err;
        EXPECT_EQ(result.Out, "ABC") << c.label;
        // Compared with the flag, so the first run fails if the message appears and the later run
        // fails if it does not.
        EXPECT_EQ(result.Err.find("problem loading") != std::string::npos, c.told)
            << c.label << ": " << result.Err;
        EXPECT_EQ(filesIn(folder), before) << c.label;
    }
}

TEST(ProgramRun, ABrokenOrUnreadableLibraryFileIsNamedAndLeftAsItWas) {
    struct Case {
        const char* label;
        // Puts the broken library file in place.
        std::function<void(const std::filesystem::path&)> breakFile;
        // The reason the user is given under the sentence that the filters could not be loaded.
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"cut off",
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary) << "<root><filters type=\"list\"><item0";
         },
         "The text is not well-formed XML (line 1"},
        {"a folder in its place",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "OS file system error. Is a directory: "},
    };
    for (const Case& c : cases) {
        ProgramSandbox sandbox;
        // The test above shows that a first run keeps quiet about a missing library; marking an
        // earlier start makes this a run that reports loading problems.
        sandbox.MarkStartedBefore();
        const std::filesystem::path folder = sandbox.PreferencesFolder();
        // Whatever stands there has to go first, since a folder cannot be created where a file
        // exists.
        std::filesystem::remove(folder / "Vorlane Filters.xml");
        c.breakFile(folder / "Vorlane Filters.xml");
        const auto before = filesIn(folder);
        const ProgramResult result =
            sandbox.RunShell("\"$VORLANE\" --filter Uppercase --string abc");
        // The shipped filters serve in its place.
        EXPECT_EQ(result.Status, 0) << c.label << ": " << result.Err;
        EXPECT_EQ(result.Out, "ABC") << c.label;
        const std::string told = "The filters could not be loaded due to a file system error.\n";
        const size_t at = result.Err.find(told);
        // Must stop the test when the sentence is missing: npos plus the sentence's length wraps
        // round to that length minus one, and the reason would be cut from an arbitrary place.
        ASSERT_NE(at, std::string::npos) << c.label << ": " << result.Err;
        const std::string reason = result.Err.substr(at + told.size());
        // Position 0 means the reason follows the sentence directly. It is matched as a beginning,
        // because the rest of the message is left open.
        EXPECT_EQ(reason.find(c.reason), 0u) << c.label << ": " << result.Err;
        EXPECT_THAT(result.Err, Not(ContainsRegex("(^|\n)[0-9]+[ \t]"))) << c.label;
        EXPECT_EQ(filesIn(folder), before) << c.label;
    }
}

// Status 2 sets a wrong command line apart from a failure during the work, for which the tests
// above expect 1.
TEST(ProgramRun, UsageErrorsExitWithStatusTwo) {
    const ProgramSandbox sandbox;
    for (const QStringList& arguments :
         {QStringList{"--print"}, QStringList{"--filter", "X", "--string", "a", "file"},
          QStringList{"--no-such-option"}}) {
        const ProgramResult result = sandbox.Run(arguments);
        EXPECT_EQ(result.Status, 2) << arguments.join(' ').toStdString();
    }
    // The version is spelled out here and again as 3.1 in the last test; both have to follow a
    // change of version.
    EXPECT_EQ(sandbox.Run({"--version"}).Out, "Vorlane 3.1.0\n");
}

TEST(ProgramRun, AStartThatOpensNoWindowEndsWithTheServicesClosed) {
    // Offscreen there is no tray, so the status-bar menu keeps nothing running either way.
    for (const bool globalMenu : {true, false}) {
        // A fresh sandbox for each value, so that the version written by the first run cannot make
        // the second one pass.
        ProgramSandbox sandbox;
        qputenv("VORLANE_CONFIG_DIR",
                QByteArray::fromStdString(sandbox.PreferencesFolder().string()));
        {
            InstalledVorlane app;
            app.LoadPreferences();
            PreferencesExt::SetPreference("FirstRun", false);
            PreferencesExt::SetPreference("SANewEditor", false);
            PreferencesExt::SetPreference("ShowGlobalMenu", globalMenu);
            // A later version than this one: only the Close event writes this program's own.
            PreferencesExt::SetPreference("Version", 99.0);
            app.SavePreferences();
        }
        // No arguments means an ordinary start rather than a filter call.
        const ProgramResult result = sandbox.Run({});
        EXPECT_EQ(result.Status, 0) << globalMenu << ": " << result.Err;
        // A new object loads what the program left on disk, and the variable is still set so that
        // it looks in the sandbox. Finding 99 here would mean the program ended without its Close
        // event.
        InstalledVorlane app;
        app.LoadPreferences();
        EXPECT_EQ(PreferencesExt::GetPreference("Version"), Variant(3.1)) << globalMenu;
        qunsetenv("VORLANE_CONFIG_DIR");
    }
}
