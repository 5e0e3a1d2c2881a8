#include "filters/composite/regex/RegexReplace.h"

#include "filters/composite/regex/testing/RegexTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

using namespace regex::testing;

namespace {

// The new text, or the old one when nothing was replaced.
// study: whether the pattern is studied, which gives it JIT code that the loop runs directly.
std::string replace(const std::string& pattern, const std::string& templateText,
                    const std::string& text, int32_t start, int32_t finish,
                    iYieldCallback& yieldObject, bool study = true) {
    const auto compiled = compile(pattern, study);
    Runemill::NewHandle result;
    regex::replaceAll(pcreTools::Subject(text, finish), start, *compiled,
                      regex::ReplaceTemplate::CompileReplaceString(templateText), yieldObject,
                      result);
    return result ? textOf(*result.adopt()) : text;
}

std::string replace(const std::string& pattern, const std::string& templateText,
                    const std::string& text, int32_t start, int32_t finish) {
    CountingYield goOn;
    return replace(pattern, templateText, text, start, finish, goOn);
}

std::string replace(const std::string& pattern, const std::string& templateText,
                    const std::string& text, bool study = true) {
    CountingYield goOn;
    return replace(pattern, templateText, text, 0, int32_t(text.size()), goOn, study);
}

} // namespace

TEST(RegexReplace, TemplatesInsertGroupsByNumberAndName) {
    std::string twelveGroups;
    for (char c = 'a'; c < 'a' + 12; ++c)
        twelveGroups += std::string("(") + c + ")";
    std::string manyGroups;
    for (int i = 0; i < 120; ++i)
        manyGroups += "(.)";
    const struct {
        std::string pattern;
        const char* templateText;
        std::string text;
        const char* expected;
    } cases[] = {
        {"(\\d+)", "x\\1y", "a12b", "ax12yb"},
        {"\\d+", "<\\0|&>", "a12b", "a<12|12>b"},
        {"b", "\\&", "abc", "a\\&c"},
        {"b", "\\\\", "abc", "a\\c"},
        {"b", "\\\\&", "abc", "a\\&c"},
        {"b", "x\\", "abc", "ax\\c"},
        {twelveGroups, "\\12", "abcdefghijkl", "l"},
        {manyGroups, "\\120\\1", std::string(120, 'x') + "y", "xxy"},
        {"(?<my>b)", "\\my_name", "abc", "ab_namec"},
        {"b", "[\\n]", "abc", "a[]c"},
        {"(?<n>b)", "[\\n]", "abc", "a[b]c"},
        // A group that took no part, or does not exist, inserts nothing.
        {"(a)|(b)", "[\\1\\2\\3]", "ab", "[a][b]"},
        // Of several groups of one name, the one that matched.
        {"(?J)(?<n>a)|(?<n>b)", "<\\n>", "ab", "<a><b>"},
        // Empty matches move on one character, the end of the range included; multi-byte
        // characters stay whole.
        {"x*", "-", "abc", "-a-b-c-"},
        {"\\w*", "-", "abc", "--"},
        {"", "|", "\xC3\xA9\xE2\x82\xAC", "|\xC3\xA9|\xE2\x82\xAC|"},
        {"(\xC3\xA9+)", "[\\1]",
         "a\xC3\xA9\xC3\xA9"
         "b",
         "a[\xC3\xA9\xC3\xA9]b"},
        // \C never splits a character, neither in the match nor in a group.
        {"\\C", "[&]", "a\xC3\xA9", "[a][\xC3\xA9]"},
        {"\\C(\\C)", "<\\1>", "\xC3\xA9", "<>"},
        // Line starts and ends after CR, LF and CR LF.
        {"(?m)^", "> ", "a\r\nb\rc\nd", "> a\r\n> b\r> c\n> d"},
        {"(?m)$", ";", "a\r\nb\rc", "a;\r\nb;\rc;"},
        {"z", "y", "abc", "abc"},
        // Gaps, literals and groups longer than a short copy, up to the text's last byte.
        {"(b+)", "<literal of twenty-four \\1>", std::string(20, 'a') + std::string(20, 'b'),
         "aaaaaaaaaaaaaaaaaaaa<literal of twenty-four bbbbbbbbbbbbbbbbbbbb>"},
    };
    // The JIT code run directly and pcre_exec without JIT give the same text.
    ASSERT_NE(compile("a")->jitStack(), nullptr);
    EXPECT_EQ(compile("a", false)->jitStack(), nullptr);
    for (const auto& c : cases) {
        for (const bool study : {true, false}) {
            SCOPED_TRACE(c.pattern + " / " + c.templateText + (study ? " (JIT)" : ""));
            EXPECT_EQ(replace(c.pattern, c.templateText, c.text, study), c.expected);
        }
    }
}

TEST(RegexReplace, OnlyTheRangeChanges) {
    // Text before start is seen by lookbehind but kept; nothing after finish is seen.
    EXPECT_EQ(replace("(?<=\\|)a", "X", "a|a|aa|a", 2, 6), "a|X|Xa|a");
    EXPECT_EQ(replace("a$", "X", "aaab", 0, 3), "aaXb");
    EXPECT_EQ(replace("a", "X", "aaaa", 1, 3), "aXXa");
    EXPECT_EQ(replace("a", "X", "aa", 0, 10), "XX");
}

TEST(RegexReplace, StopKeepsTheReplacementsMadeSoFar) {
    YieldMaxScope every(1);
    CountingYield stop(2);
    EXPECT_EQ(replace("a", "X", "aaaa", 0, 4, stop), "XXaa");
    ThrowingYield fail;
    EXPECT_THROW(replace("a", "X", "aaaa", 0, 4, fail), RuntimeException);
}

TEST(RegexReplace, CatastrophicPatternAndInvalidTextRaiseErrors) {
    const auto expectMessage = [](const std::string& pattern, const std::string& text,
                                  const std::string& message) {
        try {
            replace(pattern, "X", text);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    };
    expectMessage("(a+)+$", kCatastrophicText, "The pattern is too complex for this text.");
    expectMessage("a", "a\xC3", "The text is not valid UTF-8 at byte offset 1.");
}
