// Files filtered in place from the command line as a shell calls it: names as bytes, one run per
// file however it is named, long names, a large replace-all, runs that go on past a bad file,
// links, metadata, byte-order marks, line breaks, scripts that fail, filters the library cannot
// build, texts large enough to be read in parts, and standard input and output as pipes, files
// and a device that refuses what is written.
#include "app/ipc/ProgramTestSupport.h"
#include "core/text/streams/WellFormedReading.h"
#include "filters/model/LineBreakTestSupport.h"

#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

QString path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

} // namespace

TEST(ProgramRunFiles, ANameThatIsNotUtf8FiltersTheFileItNamesAndNotItsLookAlike) {
    const ProgramSandbox sandbox;
    const auto raw = sandbox.Write("a\xff.txt", "cat\n");
    // The name the raw one would become through replacement characters.
    const auto lookAlike = sandbox.Write("a\xef\xbf\xbd.txt", "cat\n");
    const ProgramResult result =
        sandbox.RunShell(R"sh("$VORLANE" --filter "Cat To Dog" "$(printf 'a\377.txt')")sh");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(raw), "dog\n");
    EXPECT_EQ(ProgramSandbox::Read(lookAlike), "cat\n");
}

TEST(ProgramRunFiles, AFileNamedTwiceOrThroughLinksIsFilteredOnce) {
    const ProgramSandbox sandbox;
    // Swapping twice would give the text back: a second run would show.
    const auto file = sandbox.Write("pair.txt", "a=b\n");
    std::filesystem::create_symlink(file, sandbox.Root() / "soft.txt");
    std::filesystem::create_hard_link(file, sandbox.Root() / "hard.txt");
    const ProgramResult result = sandbox.RunShell(
        R"sh("$VORLANE" --filter "Swap Pairs" pair.txt ./pair.txt soft.txt hard.txt pair.txt)sh");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(file), "b=a\n");
    EXPECT_EQ(ProgramSandbox::Read(sandbox.Root() / "hard.txt"), "b=a\n");
}

TEST(ProgramRunFiles, ARegularExpressionSwapsEveryPairOfAFileInPlaceAcrossManyMatches) {
    const ProgramSandbox sandbox;
    // More matches than the filter counts between two questions to its controller; words, pairs
    // with a character \w does not take, and both line breaks.
    std::string before, after;
    for (int i = 0; i < 30000; ++i) {
        const std::string n = std::to_string(i);
        const std::string lineBreak = i % 3 ? "\n" : "\r\n";
        before += "k" + n + "=v" + n + " \xC3\xA9=x a_" + n + "=b" + n + lineBreak;
        after += "v" + n + "=k" + n + " \xC3\xA9=x b" + n + "=a_" + n + lineBreak;
    }
    const auto file = sandbox.Write("pairs.txt", before);
    const ProgramResult result = sandbox.Run({"--filter", "Swap Pairs", path(file)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(ProgramSandbox::Read(file) == after);
}

TEST(ProgramRunFiles, NamesUpToTheLimitAreFilteredAndLeaveNoTemporaryFile) {
    for (const size_t length : {size_t(227), size_t(250), size_t(255)}) {
        const ProgramSandbox sandbox;
        const std::string name = std::string(length - 4, 'n') + ".txt";
        const auto file = sandbox.Write(name, "cat\n");
        const ProgramResult result = sandbox.Run({"--filter", "Cat To Dog", path(file)});
        EXPECT_EQ(result.Status, 0) << length << ": " << result.Err;
        EXPECT_EQ(ProgramSandbox::Read(file), "dog\n") << length;
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(sandbox.Root()))
            ++entries;
        EXPECT_EQ(entries, 2u) << length; // config and the file
    }
}

TEST(ProgramRunFiles, ARunGoesOnPastAFileItCannotDecodeAndNamesIt) {
    const ProgramSandbox sandbox;
    constexpr int kFiles = 1000;
    constexpr int kBad = 500;
    const std::string undecodable = "cat \xff\xfe\n";
    QStringList arguments{"--filter", "Cat To Dog"};
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < kFiles; ++i) {
        files.push_back(
            sandbox.Write("f" + std::to_string(i) + ".txt", i == kBad ? undecodable : "cat\n"));
        arguments << path(files.back());
    }
    arguments.insert(2, path(sandbox.Root() / "missing.txt"));
    const ProgramResult result = sandbox.Run(arguments);
    EXPECT_NE(result.Status, 0);
    EXPECT_NE(result.Err.find("f500.txt"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("missing.txt"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Err.find("f499.txt"), std::string::npos) << result.Err;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(ProgramSandbox::Read(files[size_t(i)]), i == kBad ? undecodable : "dog\n") << i;
}

TEST(ProgramRunFiles, AHardLinkedFileStaysOneFileWithItsInode) {
    const ProgramSandbox sandbox;
    const auto file = sandbox.Write("file.txt", "cat\n");
    const auto link = sandbox.Root() / "link.txt";
    std::filesystem::create_hard_link(file, link);
    struct stat before {};
    ::stat(file.c_str(), &before);
    const ProgramResult result = sandbox.Run({"--filter", "Cat To Dog", path(file)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(file), "dog\n");
    EXPECT_EQ(ProgramSandbox::Read(link), "dog\n");
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(sandbox.Root()))
        ++entries;
    EXPECT_EQ(entries, 3u); // config and the two names: no copy left beside them
}

TEST(ProgramRunFiles, ModeAndExtendedAttributesAreKept) {
    const ProgramSandbox sandbox;
    const auto file = sandbox.Write("file.txt", "cat\n");
    ::chmod(file.c_str(), 0640);
    const std::string value = "kept";
    if (::setxattr(file.c_str(), "user.vorlane.test", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system takes no user attributes";
    const ProgramResult result = sandbox.Run({"--filter", "Cat To Dog", path(file)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(file), "dog\n");
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    char back[16] = {};
    const ssize_t got = ::getxattr(file.c_str(), "user.vorlane.test", back, sizeof back);
    EXPECT_EQ(std::string(back, size_t(std::max<ssize_t>(got, 0))), value);
}

TEST(ProgramRunFiles, AByteOrderMarkIsASignatureWrittenBackWithItsEncoding) {
    const ProgramSandbox sandbox;
    const struct {
        const char* label;
        const char* filter;
        std::string before;
        std::string after;
    } cases[] = {
        {"UTF-8 sorted", "Sort Lines", "\xEF\xBB\xBFz\ny\n", "\xEF\xBB\xBFy\nz\n"},
        {"UTF-16LE", "Cat To Dog",
         std::string("\xFF\xFE"
                     "c\0a\0t\0\n\0",
                     10),
         std::string("\xFF\xFE"
                     "d\0o\0g\0\n\0",
                     10)},
        {"UTF-16BE", "Cat To Dog",
         std::string("\xFE\xFF"
                     "\0c\0a\0t\0\n",
                     10),
         std::string("\xFE\xFF"
                     "\0d\0o\0g\0\n",
                     10)},
        {"a mark alone", "Cat To Dog", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
    };
    for (const auto& c : cases) {
        const auto file = sandbox.Write("marked.txt", c.before);
        const ProgramResult result = sandbox.Run({"--filter", c.filter, path(file)});
        EXPECT_EQ(result.Status, 0) << c.label << ": " << result.Err;
        EXPECT_EQ(ProgramSandbox::Read(file), c.after) << c.label;
    }
}

TEST(ProgramRunFiles, EveryRoadOfTheCommandLineWritesTheFirstLineBreakOfItsText) {
    ProgramSandbox sandbox;
    // The shipped filters serve without a library file.
    std::filesystem::remove(sandbox.PreferencesFolder() / "Vorlane Filters.xml");
    sandbox.MarkStartedBefore();
    const QStringList filter{"--filter", "Force Preferred Line Breaks"};
    for (const LineBreakCase& c : FirstLineBreakCases()) {
        const auto file = sandbox.Write("file.txt", c.text);
        const ProgramResult inPlace = sandbox.Run(filter + QStringList{path(file)});
        EXPECT_EQ(inPlace.Status, 0) << inPlace.Err;
        EXPECT_EQ(ProgramSandbox::Read(file), c.filtered) << c.text;
        EXPECT_EQ(sandbox.Run(filter, c.text).Out, c.filtered) << c.text;
        EXPECT_EQ(sandbox.Run(filter + QStringList{"--string", QString::fromStdString(c.text)}).Out,
                  c.filtered)
            << c.text;
    }
}

TEST(ProgramRunFiles, AScriptThatFailsFailsTheRunWithItsLineAndWritesNothing) {
    const ProgramSandbox sandbox;
    sandbox.WriteScriptLibrary(
        {{"Compile", "InsertString(\"x\", 0, 0)\nDim i As Integer = \"no\""},
         {"Run", "InsertString(\"x\", 0, 0)\nDim a(1) As Integer\na(9) = 1"}});
    const auto file = sandbox.Write("file.txt", "text\n");
    const struct {
        const char* name;
        const char* line;
    } scripts[] = {{"Compile", "line 2"}, {"Run", "line 3"}};
    for (const auto& script : scripts) {
        const QStringList filter{"--filter", script.name};
        const ProgramResult results[] = {
            sandbox.Run(filter + QStringList{path(file)}),
            sandbox.Run(filter, "text\n"),
            sandbox.Run(filter + QStringList{"--string", "text\n"}),
        };
        for (const ProgramResult& result : results) {
            EXPECT_NE(result.Status, 0) << script.name;
            EXPECT_NE(result.Err.find(script.line), std::string::npos)
                << script.name << ": " << result.Err;
            EXPECT_EQ(result.Out, "") << script.name;
        }
        EXPECT_EQ(ProgramSandbox::Read(file), "text\n") << script.name;
    }
}

// A regular expression whose stored pattern does not compile is read, but is no filter to run:
// named alone, with others, as a MultiFilter's member or through a script's FilterApply, the run
// fails naming it and writes nothing.
TEST(ProgramRunFiles, AFilterTheLibraryCannotBuildFailsTheRunByNameAndWritesNothing) {
    const ProgramSandbox sandbox;
    std::ofstream(sandbox.PreferencesFolder() / "Vorlane Filters.xml", std::ios::binary) << R"(
<root type="Vorlane Filters" version="1" application="Vorlane" applicationversion="3">
  <filters type="list" version="1" count="4">
    <item0 type="regular expression filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Broken Regex</name>
      <findstring type="string" version="1">(a</findstring>
      <replacestring type="string" version="1">b</replacestring>
    </item0>
    <item1 type="replace text filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Cat To Dog</name>
      <findstring type="string" version="1">cat</findstring>
      <replacestring type="string" version="1">dog</replacestring>
    </item1>
    <item2 type="multifilter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Chain</name>
      <filters type="list" version="1" count="2">
        <item0 type="string" version="1">Cat To Dog</item0>
        <item1 type="string" version="1">Broken Regex</item1>
      </filters>
    </item2>
    <item3 type="basic script filter" version="1">
      <category type="string" version="1">Tests</category>
      <name type="string" version="1">Caller</name>
      <script type="string" version="1">InsertString(FilterApply("Broken Regex", "x"), 0, 0)</script>
    </item3>
  </filters>
</root>)";
    const auto file = sandbox.Write("cat.txt", "a cat\n");
    const std::vector<QStringList> requests = {
        {"--filter", "Broken Regex"},
        {"--filter", "Cat To Dog", "--filter", "Broken Regex"},
        {"--filter", "Chain"},
        {"--filter", "Caller"},
    };
    for (const QStringList& filters : requests) {
        SCOPED_TRACE(filters.join(' ').toStdString());
        for (const ProgramResult& result :
             {sandbox.Run(filters + QStringList{path(file)}),
              sandbox.Run(filters + QStringList{"--string", "a cat"})}) {
            EXPECT_EQ(result.Status, 1);
            EXPECT_NE(result.Err.find("\"Broken Regex\" cannot be run"), std::string::npos)
                << result.Err;
            EXPECT_EQ(result.Out, "");
        }
        EXPECT_EQ(ProgramSandbox::Read(file), "a cat\n");
    }
}

TEST(ProgramRunFiles, TextThatIsNotUtf8IsRefusedAlikeAsAStringAndOnStandardInput) {
    const ProgramSandbox sandbox;
    const ProgramResult fromString =
        sandbox.RunShell(R"sh("$VORLANE" --filter "Cat To Dog" --string "$(printf 'cat\377')")sh");
    const ProgramResult fromInput =
        sandbox.RunShell(R"sh(printf 'cat\377' | "$VORLANE" --filter "Cat To Dog")sh");
    for (const ProgramResult& result : {fromString, fromInput}) {
        EXPECT_EQ(result.Status, 1) << result.Err;
        EXPECT_NE(result.Err.find("is not UTF-8 text"), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
}

// Texts large enough to be read in parts, with a part boundary inside a character, through every
// road that reads a file: in place, and standard input as a file, from its start or from where
// a reader before left it. An invalid byte in a later part is refused as anywhere else.
TEST(ProgramRunFiles, LargeTextsReadInPartsAreFilteredWholeAndAnInvalidByteIsRefused) {
    const ProgramSandbox sandbox;
    std::string text;
    std::string filtered;
    while (text.size() <= size_t(WellFormedReading::kPartsFrom * WellFormedReading::kPartSize)) {
        text += "a cat 😀\n";
        filtered += "a dog 😀\n";
    }
    while ((static_cast<unsigned char>(text[size_t(WellFormedReading::kPartSize)]) & 0xC0) !=
           0x80) {
        text.insert(0, "x");
        filtered.insert(0, "x");
    }
    std::string faulty = text;
    faulty.insert(faulty.find('\n', size_t(3 * WellFormedReading::kPartSize)) + 1, "\xFF");
    const size_t firstLine = text.find('\n') + 1;
    const struct {
        const char* road;
        const char* command;
        bool inPlace;
        size_t skipped; // the bytes of standard input that a reader before took
        const char* refusal;
    } roads[] = {
        {"in place", R"sh("$VORLANE" --filter "Cat To Dog" large.txt)sh", true, 0,
         "it is not text in the encoding"},
        {"standard input", R"sh("$VORLANE" --filter "Cat To Dog" < large.txt)sh", false, 0,
         "Standard input is not UTF-8 text."},
        {"standard input after its first line",
         R"sh({ IFS= read -r first; "$VORLANE" --filter "Cat To Dog"; } < large.txt)sh", false,
         firstLine, "Standard input is not UTF-8 text."},
    };
    for (const auto& road : roads) {
        const auto file = sandbox.Write("large.txt", text);
        const ProgramResult result = sandbox.RunShell(road.command);
        EXPECT_EQ(result.Status, 0) << road.road << ": " << result.Err;
        EXPECT_TRUE((road.inPlace ? ProgramSandbox::Read(file) : result.Out) ==
                    filtered.substr(road.skipped))
            << road.road;

        sandbox.Write("large.txt", faulty);
        const ProgramResult refused = sandbox.RunShell(road.command);
        EXPECT_EQ(refused.Status, 1) << road.road;
        EXPECT_NE(refused.Err.find(road.refusal), std::string::npos)
            << road.road << ": " << refused.Err;
        EXPECT_EQ(refused.Out, "") << road.road;
        EXPECT_TRUE(ProgramSandbox::Read(file) == faulty) << road.road;
    }
}

// Standard input and output as a shell gives them: a file or a pipe on either side, nothing to
// read, a text written in several parts, an output device that is full and a reader that stops
// reading. A write that fails fails the run.
TEST(ProgramRunFiles, StandardInputAndOutputServeFilesAndPipesAndAFailedWriteFailsTheRun) {
    const ProgramSandbox sandbox;
    std::string text;
    std::string filtered;
    while (text.size() <= size_t(3) << 20) {
        text += "a cat 😀\n";
        filtered += "a dog 😀\n";
    }
    sandbox.Write("large.txt", text);
    sandbox.Write("small.txt", "one cat\n");
    sandbox.Write("empty.txt", "");
    const std::filesystem::path out = sandbox.Root() / "out.txt";
    const struct {
        const char* road;
        const char* command;
        std::string expected;
    } roads[] = {
        {"file to file", R"sh("$VORLANE" --filter "Cat To Dog" < large.txt > out.txt)sh", filtered},
        {"pipe to file", R"sh(cat large.txt | "$VORLANE" --filter "Cat To Dog" > out.txt)sh",
         filtered},
        {"file to pipe", R"sh("$VORLANE" --filter "Cat To Dog" < large.txt | cat > out.txt)sh",
         filtered},
        {"small file to file", R"sh("$VORLANE" --filter "Cat To Dog" < small.txt > out.txt)sh",
         "one dog\n"},
        {"empty file", R"sh("$VORLANE" --filter "Cat To Dog" < empty.txt > out.txt)sh", ""},
        {"nothing to read", R"sh("$VORLANE" --filter "Cat To Dog" < /dev/null > out.txt)sh", ""},
    };
    for (const auto& road : roads) {
        std::filesystem::remove(out);
        const ProgramResult result = sandbox.RunShell(road.command);
        EXPECT_EQ(result.Status, 0) << road.road << ": " << result.Err;
        EXPECT_EQ(result.Err, "") << road.road;
        EXPECT_TRUE(ProgramSandbox::Read(out) == road.expected) << road.road;
    }

    const struct {
        const char* road;
        const char* command;
    } full[] = {
        {"small file", R"sh("$VORLANE" --filter "Cat To Dog" < small.txt > /dev/full)sh"},
        {"large file", R"sh("$VORLANE" --filter "Cat To Dog" < large.txt > /dev/full)sh"},
        {"pipe", R"sh(cat large.txt | "$VORLANE" --filter "Cat To Dog" > /dev/full)sh"},
    };
    for (const auto& road : full) {
        const ProgramResult result = sandbox.RunShell(road.command);
        EXPECT_EQ(result.Status, 1) << road.road;
        EXPECT_NE(result.Err.find("Standard output could not be written."), std::string::npos)
            << road.road << ": " << result.Err;
    }

    // The reader takes one byte and leaves: the program ends by the closed pipe, or says it
    // could not write; either way its status is not 0.
    const ProgramResult stopped = sandbox.RunShell(
        R"sh({ "$VORLANE" --filter "Cat To Dog" < large.txt; echo "$?" > status.txt; } | )sh"
        R"sh(head -c 1 > /dev/null; cat status.txt)sh");
    EXPECT_EQ(stopped.Status, 0) << stopped.Err;
    EXPECT_NE(stopped.Out, "0\n");
    EXPECT_NE(stopped.Out, "");
}

// Sorts of files of many lines, in place, as a shell calls them: enough lines to be sorted on
// several threads and placed in many runs, every line and every key unique, so that one order
// is right. The sort by the second field drops the one line without a tab.
TEST(ProgramRunFiles, LargeFilesAreSortedInPlace) {
    const ProgramSandbox sandbox;
    std::vector<std::string> lines;
    std::mt19937 random(5);
    for (int i = 0; i < 140'000; ++i)
        lines.push_back("n" + std::to_string(random() % 1000) + "\t" + std::to_string(random()) +
                        "-" + std::to_string(i) + std::string(random() % 40, 'x') + "\n");
    std::string text;
    for (const std::string& line : lines)
        text += line;
    text += "no tab\n";
    const auto secondField = [](const std::string& line) { return line.substr(line.find('\t')); };
    std::vector<std::string> byLine = lines, byField = lines;
    byLine.push_back("no tab\n");
    std::sort(byLine.begin(), byLine.end());
    std::sort(byField.begin(), byField.end(), [&](const std::string& a, const std::string& b) {
        return secondField(a) < secondField(b);
    });
    const struct {
        const char* filter;
        const std::vector<std::string>& sorted;
    } cases[] = {{"Sort Lines", byLine}, {"Sort By Second Field", byField}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto file = sandbox.Write("lines.txt", text);
        const ProgramResult result = sandbox.Run({"--filter", c.filter, path(file)});
        EXPECT_EQ(result.Status, 0) << result.Err;
        std::string expected;
        for (const std::string& line : c.sorted)
            expected += line;
        EXPECT_TRUE(ProgramSandbox::Read(file) == expected);
    }
}

// Many files in one call, as a shell gives them: filters that run several files at once and a
// script, which runs one file after the other, write the same files and name the same failures,
// one a line in the order given.
TEST(ProgramRunFiles, ManyFilesAreFilteredAndTheirFailuresNamedInTheOrderGiven) {
    const struct {
        const char* filter;
        bool script;
        std::string (*filtered)(const std::string&);
    } cases[] = {
        {"Cat To Dog", false,
         [](const std::string& text) {
             std::string out = text;
             for (size_t at = out.find("cat"); at != std::string::npos; at = out.find("cat", at))
                 out.replace(at, 3, "dog");
             return out;
         }},
        {"Prefix", true, [](const std::string& text) { return "x" + text; }},
    };
    for (const auto& c : cases) {
        const ProgramSandbox sandbox;
        if (c.script)
            sandbox.WriteScriptLibrary({{"Prefix", "InsertString(\"x\", 0, 0)"}});
        std::vector<std::pair<std::string, std::string>> files; // name, content
        for (int i = 0; i < 40; ++i)
            files.emplace_back("f" + std::to_string(i) + ".txt",
                               i == 5    ? "dog\n"
                               : i == 11 ? "cat \xff\xfe\n"
                               : i == 23 ? std::string("cat\0\n", 5)
                                         : "cat " + std::to_string(i) + "\n");
        std::string names;
        for (size_t i = 0; i < files.size(); ++i) {
            sandbox.Write(files[i].first, files[i].second);
            names += " " + files[i].first;
            if (i == 8)
                names += " missing.txt f2.txt ./f3.txt"; // named twice: filtered once
            if (i == 30)
                names += " folder";
        }
        std::filesystem::create_directory(sandbox.Root() / "folder");
        const ProgramResult result =
            sandbox.RunShell("\"$VORLANE\" --filter \"" + std::string(c.filter) + "\"" + names);
        EXPECT_NE(result.Status, 0) << c.filter;
        size_t from = 0;
        for (const char* failing : {"missing.txt: ", "f11.txt: ", "f23.txt: ", "folder: "}) {
            const size_t at = result.Err.find(failing, from);
            EXPECT_NE(at, std::string::npos) << c.filter << ": " << failing << result.Err;
            from = at == std::string::npos ? from : at;
        }
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 4) << result.Err;
        for (const auto& [name, before] : files) {
            const bool refused = name == "f11.txt" || name == "f23.txt";
            EXPECT_EQ(ProgramSandbox::Read(sandbox.Root() / name),
                      refused ? before : c.filtered(before))
                << c.filter << ": " << name;
        }
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(sandbox.Root()))
            ++entries;
        EXPECT_EQ(entries, files.size() + 2) << c.filter; // config, the files, the folder
    }
}

// Two runs on one file started together, on a plain file and a hard-linked one: the second
// waits for the first, so the file always holds both filters' result in one order or the other,
// never one run's alone or a mix of the two.
TEST(ProgramRunFiles, TwoRunsOnOneFileTakeTurns) {
    const ProgramSandbox sandbox;
    std::string text;
    for (int i = 0; i < 20'000; ++i)
        text += "deer " + std::to_string(i % 7) + "\ncat\ncow\n";
    const auto sorted = [](const std::string& lines) {
        std::vector<std::string> split;
        for (size_t at = 0; at < lines.size();) {
            const size_t end = lines.find('\n', at) + 1;
            split.push_back(lines.substr(at, end - at));
            at = end;
        }
        std::sort(split.begin(), split.end());
        std::string joined;
        for (const std::string& line : split)
            joined += line;
        return joined;
    };
    const auto dogs = [](std::string lines) {
        for (size_t at = lines.find("cat"); at != std::string::npos; at = lines.find("cat", at))
            lines.replace(at, 3, "dog");
        return lines;
    };
    const std::string bothOneWay = sorted(dogs(text));
    const std::string bothOtherWay = dogs(sorted(text));
    ASSERT_NE(bothOneWay, bothOtherWay);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "plain");
        int oneWay = 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const auto file = sandbox.Write("lines.txt", text);
            std::filesystem::remove(sandbox.Root() / "link.txt");
            if (linked)
                std::filesystem::create_hard_link(file, sandbox.Root() / "link.txt");
            const ProgramResult result =
                sandbox.RunShell("\"$VORLANE\" --filter 'Cat To Dog' lines.txt & first=$!; "
                                 "\"$VORLANE\" --filter 'Sort Lines' lines.txt; second=$?; "
                                 "wait $first; echo \"$? $second\"");
            ASSERT_EQ(result.Out, "0 0\n") << attempt << ": " << result.Err;
            const std::string after = ProgramSandbox::Read(file);
            ASSERT_TRUE(after == bothOneWay || after == bothOtherWay) << attempt;
            oneWay += after == bothOneWay;
        }
        std::cout << "dog first in " << oneWay << " of 50\n";
    }
}

// The state a run killed while it wrote a file in place leaves: the file part new, its old content
// kept whole beside it. The next run puts the old content back, says so on standard error, and
// then filters it.
TEST(ProgramRunFiles, AFileLeftHalfWrittenByAKilledRunIsRestoredThenFiltered) {
    const ProgramSandbox sandbox;
    const auto file = sandbox.Write("half.txt", "dog and half of the");
    sandbox.Write(".half.txt.vorlane-old-31337.tmp", "cat and cat\n");
    const ProgramResult result = sandbox.Run({"--filter", "Cat To Dog", path(file)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Err.find(file.string() + ": a write of it was interrupted"), std::string::npos)
        << result.Err;
    EXPECT_EQ(ProgramSandbox::Read(file), "dog and dog\n");
    EXPECT_FALSE(std::filesystem::exists(sandbox.Root() / ".half.txt.vorlane-old-31337.tmp"));
}

// Another program appends to the file while a slow script filters it, once the run holds the
// file and has had time to read it: the appended line is never lost. Almost always the run fails
// naming the file and leaves it as the other program wrote it; should the append come before
// the read on a slow machine, the run filters the appended text too.
TEST(ProgramRunFiles, ALineAnotherProgramAppendsDuringARunIsNeverLost) {
    ProgramSandbox sandbox;
    sandbox.WriteScriptLibrary(
        {{"Slow Prefix",
          "Dim i As Integer\nFor i = 1 To 3000000\nNext\nInsertString(\"x\", 0, 0)"}});
    const auto file = sandbox.Write("lines.txt", "line\n");
    QProcess run;
    run.setProcessEnvironment(sandbox.Environment());
    run.start(ProgramSandbox::Program(), {"--filter", "Slow Prefix", path(file)});
    ASSERT_TRUE(run.waitForStarted());
    // The run's claim of the file is an exclusive lock: once it is held, the run has the file.
    const auto held = [&] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return locked;
    };
    for (int wait = 0; wait < 6000 && !held() && run.state() == QProcess::Running; ++wait)
        QThread::msleep(10);
    QThread::msleep(300);
    std::ofstream(file, std::ios::binary | std::ios::app) << "appended\n";
    ASSERT_TRUE(run.waitForFinished(120000));
    const std::string err = run.readAllStandardError().toStdString();
    if (run.exitCode() != 0) {
        EXPECT_NE(err.find(file.string() + ": another program changed it"), std::string::npos)
            << err;
        EXPECT_EQ(ProgramSandbox::Read(file), "line\nappended\n");
    } else {
        EXPECT_EQ(ProgramSandbox::Read(file), "xline\nappended\n");
    }
}
