/*
 * Checks the parser with two tables, one of arguments that make a request and one of arguments
 * that must fail, and then checks the help text. Each table row is run through Parse by a loop,
 * and the row's label or expected error names it when a check fails.
 */
#include "app/ipc/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using CommandLine::Action;

// Parse skips its first argument as the program, so without this the first real argument of a row
// would be lost. The list is taken by value, which leaves the table's row unchanged.
std::vector<std::string> withProgram(Strings arguments) {
    arguments.insert(arguments.begin(), "vorlane");
    return arguments;
}

} // namespace

TEST(CommandLine, EveryFormOfTheHelpIsRead) {
    // Rows fill these fields by position, so a new field or another order means changing each row.
    struct Case {
        const char* label;
        Strings arguments;
        Action what;
        Strings filters;
        std::optional<std::string> text;
        Strings files;
    };
    // An option that takes a value takes the next argument even if it starts with dashes, so
    // "--filter --print" names a filter called "--print" and does not ask for printing. After a
    // bare "--" the same word is a file.
    const std::vector<Case> cases = {
        {"no arguments: start", {}, Action::Open, {}, std::nullopt, {}},
        {"files to open",
         {"a.txt", "b c.txt"},
         Action::Open,
         {},
         std::nullopt,
         {"a.txt", "b c.txt"}},
        {"files to print",
         {"--print", "a.txt", "b.txt"},
         Action::Print,
         {},
         std::nullopt,
         {"a.txt", "b.txt"}},
        {"one filter over standard input",
         {"--filter", "Sort"},
         Action::Filter,
         {"Sort"},
         std::nullopt,
         {}},
        {"filters in order over a text",
         {"--filter", "B", "--filter", "A", "--string", "x y"},
         Action::Filter,
         {"B", "A"},
         "x y",
         {}},
        {"an empty text", {"--filter", "A", "--string", ""}, Action::Filter, {"A"}, "", {}},
        {"filter files",
         {"--filter", "A", "one.txt", "two.txt"},
         Action::Filter,
         {"A"},
         std::nullopt,
         {"one.txt", "two.txt"}},
        {"the value joined by =", {"--filter=A B", "--string=t"}, Action::Filter, {"A B"}, "t", {}},
        {"a name that looks like an option",
         {"--filter", "--print"},
         Action::Filter,
         {"--print"},
         std::nullopt,
         {}},
        {"files after --", {"--", "--print"}, Action::Open, {}, std::nullopt, {"--print"}},
        {"help", {"--help"}, Action::Help, {}, std::nullopt, {}},
        {"help, short", {"-h"}, Action::Help, {}, std::nullopt, {}},
        {"help wins", {"--filter", "A", "--help"}, Action::Help, {}, std::nullopt, {}},
        {"version", {"--version"}, Action::Version, {}, std::nullopt, {}},
        {"version, short", {"-v"}, Action::Version, {}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const CommandLine::Parsed parsed = CommandLine::Parse(withProgram(c.arguments));
        // Stops the test here on failure, because the lines below read the request through Ok.
        ASSERT_TRUE(parsed.Ok) << c.label << ": " << parsed.Error;
        EXPECT_EQ(parsed.Ok->What, c.what) << c.label;
        EXPECT_EQ(parsed.Ok->FilterNames, c.filters) << c.label;
        // Compares optionals, so an empty text and no text count as different results.
        EXPECT_EQ(parsed.Ok->Text, c.text) << c.label;
        // Files mean nothing to help and version, so those rows do not pin them down.
        if (c.what != Action::Help && c.what != Action::Version) {
            EXPECT_EQ(parsed.Ok->Files, c.files) << c.label;
        }
    }
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong) {
    struct Case {
        Strings arguments;
        std::string error;
    };
    // The errors about a missing value, an unknown option and an unexpected value are Qt's own
    // wording; the others come from Parse. A change of wording in Qt would fail those rows.
    const std::vector<Case> cases = {
        {{"--print"}, "--print needs at least one file."},
        {{"--print", "--filter", "A", "a.txt"}, "--print and --filter cannot be used together."},
        {{"--filter", "A", "--string", "x", "--string", "y"}, "Give one --string at most."},
        {{"--filter", "A", "--string", "x", "a.txt"}, "Give either --string or files, not both."},
        {{"--string", "x"}, "--string needs at least one --filter."},
        {{"--filter"}, "Missing value after '--filter'."},
        {{"--string"}, "Missing value after '--string'."},
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"--print=x", "a.txt"}, "Unexpected value after '--print'."},
    };
    for (const Case& c : cases) {
        const CommandLine::Parsed parsed = CommandLine::Parse(withProgram(c.arguments));
        // The test can go on after a failure here, since Error is readable whether or not there is
        // a request.
        EXPECT_FALSE(parsed.Ok) << c.error;
        EXPECT_EQ(parsed.Error, c.error);
    }
}

TEST(CommandLine, HelpShowsEveryForm) {
    const std::string help = CommandLine::HelpText();
    // Each form must appear exactly, spaces included, while the descriptions beside the forms can
    // change freely.
    for (const char* form : {"vorlane [FILE...]", "vorlane --print FILE...",
                             "vorlane --filter NAME [--filter NAME...] [--string TEXT | FILE...]",
                             "vorlane --help | --version"})
        EXPECT_NE(help.find(form), std::string::npos) << form;
}
