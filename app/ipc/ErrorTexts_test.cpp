// The texts a user reads when the main roads of a request from the shell fail: each says the
// reason in words, with no error number before it and none of the program's own names (its
// classes, the table names of its encodings) in it. The number stays in the exit status.
#include "app/ipc/ProgramTestSupport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Names that are the program's own, not its users'.
constexpr const char* kInternalNames[] = {"Error:",      "TextBlockStream", "BlockStream",
                                          "XmlStreamer", "osMemoryBlock",   "cFilterManager",
                                          "cSymbolMask", "cTextPattern",    "cStringPair",
                                          "cQNF",        "SystemDefault",   "U_"};

// A library of one Basic Script filter, "Broken", that stops at a run-time error on line 2.
void writeBrokenScript(const ProgramSandbox& sandbox) {
    sandbox.WriteScriptLibrary({{"Broken", "Dim a(1) As Integer\na(9) = 1"}});
}

void writeBrokenLibrary(const ProgramSandbox& sandbox) {
    sandbox.Write("config/Kelmorn Works/Vorlane/Vorlane Filters.xml",
                  R"(<?xml version="1.0" encoding="UTF-8"?><root type="Vorlane Filters" )"
                  R"(version="1"><filters)");
}

void writeReadOnlyFile(const ProgramSandbox& sandbox) {
    ::chmod(sandbox.Write("ro.txt", "a cat\n").c_str(), 0444);
}

void writeUndecodableFile(const ProgramSandbox& sandbox) {
    sandbox.Write("bad.txt", "caf\xFF cat\n");
}

// A file in UTF-16 (its byte-order mark says so) whose converter fails inside, as one short of
// memory would.
void writeFileWhoseConverterFails(ProgramSandbox& sandbox) {
    sandbox.Write("wide.txt", std::string("\xFF\xFE"
                                          "a\0 \0c\0a\0t\0\n\0",
                                          14));
    sandbox.SetEnvironment("LD_PRELOAD", VORLANE_FAILING_CONVERTER_MODULE);
    sandbox.SetEnvironment("VORLANE_FAILING_CONVERTER", "UTF-16LE");
    // The module comes before the sanitizer's runtime in a sanitized build.
    sandbox.SetEnvironment("ASAN_OPTIONS",
                           qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0");
}

} // namespace

TEST(ErrorTexts, EveryRoadFailsWithTheReasonAloneOnStandardError) {
    const struct {
        const char* road;
        std::function<void(ProgramSandbox&)> setUp;
        const char* command;
        // A line of standard error, whole.
        const char* told;
    } cases[] = {
        {"an unwritable file in place", writeReadOnlyFile,
         R"sh("$VORLANE" --filter "Cat To Dog" ro.txt)sh",
         "vorlane: ro.txt: you may not write it."},
        {"a script that fails on a string", writeBrokenScript,
         R"sh("$VORLANE" --filter Broken --string "a cat")sh",
         "vorlane: The script of \"Broken\" failed at line 2: Array index out of bounds: 9."},
        {"a script that fails on a file",
         [](const ProgramSandbox& sandbox) {
             writeBrokenScript(sandbox);
             sandbox.Write("some.txt", "a cat\n");
         },
         R"sh("$VORLANE" --filter Broken some.txt)sh",
         "vorlane: some.txt: The script of \"Broken\" failed at line 2: Array index out of "
         "bounds: 9."},
        {"a library file that is not XML", writeBrokenLibrary,
         R"sh("$VORLANE" --filter "Cat To Dog" --string "a cat")sh",
         "The text is not well-formed XML (line 1, column 87: Premature end of document.)."},
        {"a file that is not text in the default encoding", writeUndecodableFile,
         R"sh("$VORLANE" --filter "Cat To Dog" bad.txt)sh",
         "vorlane: bad.txt: it is not text in the encoding System Default."},
        {"a file whose encoding's converter fails inside", writeFileWhoseConverterFails,
         R"sh("$VORLANE" --filter "Cat To Dog" wide.txt)sh",
         "vorlane: wide.txt: The text could not be converted in the encoding \"UTF-16\": there "
         "was not enough memory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        ProgramSandbox sandbox;
        c.setUp(sandbox);
        const ProgramResult result = sandbox.RunShell(c.command);
        EXPECT_EQ(result.Status, 1) << result.Err;
        EXPECT_EQ(result.Out, "");
        bool found = false;
        std::istringstream lines(result.Err);
        for (std::string line; std::getline(lines, line);) {
            found = found || line == c.told;
            const std::string text = line.starts_with("vorlane: ") ? line.substr(9) : line;
            EXPECT_FALSE(!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
                << line;
            for (const char* name : kInternalNames)
                EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
        EXPECT_TRUE(found) << result.Err;
    }
}
