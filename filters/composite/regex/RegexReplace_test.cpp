#include "filters/composite/regex/RegexReplace.h"

#include "core/text/BlockLock.h"
#include "filters/composite/regex/testing/RegexTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <random>

using namespace regex::testing;

namespace {

using regex::ReplaceRoad;

struct Replaced {
    std::string text;
    ReplaceRoad road;
};

// The text after a replace-all over [start, finish), and the road it took.
// study: whether the pattern is studied, which gives it JIT code that the loop runs directly.
Replaced replaceOn(const std::string& pattern, const std::string& templateText,
                   const std::string& text, int32_t start, int32_t finish,
                   iYieldCallback& yieldObject, bool buildOnly, bool study = true) {
    const auto compiled = compile(pattern, study);
    auto block = textBlock(text);
    const ReplaceRoad road = regex::replaceAll(
        *block, start, finish, *compiled,
        regex::ReplaceTemplate::CompileReplaceString(templateText), yieldObject, buildOnly);
    return {textOf(*block), road};
}

// The replace on the building road and on the road taken where either may be, checked to make
// the same text.
struct BothRoads {
    Replaced built, either;
};

BothRoads bothRoads(const std::string& pattern, const std::string& templateText,
                    const std::string& text, int32_t start, int32_t finish, bool study = true) {
    CountingYield goOn;
    BothRoads made{replaceOn(pattern, templateText, text, start, finish, goOn, true, study),
                   replaceOn(pattern, templateText, text, start, finish, goOn, false, study)};
    EXPECT_EQ(made.either.text, made.built.text)
        << "on the " << (made.either.road == ReplaceRoad::InPlace ? "in-place" : "building")
        << " road";
    return made;
}

// The text the building road makes, checked to be the in-place road's too.
std::string replace(const std::string& pattern, const std::string& templateText,
                    const std::string& text, int32_t start, int32_t finish, bool study = true) {
    return bothRoads(pattern, templateText, text, start, finish, study).built.text;
}

std::string replace(const std::string& pattern, const std::string& templateText,
                    const std::string& text, bool study = true) {
    return replace(pattern, templateText, text, 0, int32_t(text.size()), study);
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
        std::string expected;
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
        // Groups swapped: short ones, one longer than a short copy, and a replacement longer
        // than the room that replacements are first made in.
        {"(\\w+)=(\\w+)", "\\2=\\1",
         "ab=c " + std::string(17, 'd') + "=e f=" + std::string(300, 'g'),
         "c=ab e=" + std::string(17, 'd') + " " + std::string(300, 'g') + "=f"},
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
    // A range that shrinks in place: the text after it moves up behind the new text.
    EXPECT_EQ(replace("a", "", "aaaa", 1, 3), "aa");
    EXPECT_EQ(replace("(\\w+)=(\\w+)", "\\2", "ab=cd ef=gh|tail", 0, 11), "cd gh|tail");
}

TEST(RegexReplace, BothRoadsMakeTheSameTextAndTheInPlaceRoadKeepsToWhatFits) {
    const std::string kFace = "\xF0\x9F\x98\x80";
    const std::string kTwoFaces = kFace + kFace;
    // Literals of as many pieces as one match's short copies have room for, and of one more.
    const std::string kMostPieces(4095 * 16, 'b');
    const std::string kTooManyPieces = kMostPieces + "b";
    const auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct {
        std::string pattern;
        const char* templateText;
        std::string text;
        ReplaceRoad road;
    } cases[] = {
        // Shorter, equal and longer than the match.
        {"(\\w+)=(\\w+)", "\\2", "ab=cd ef=gh\nij=kl", ReplaceRoad::InPlace},
        {"(\\w+)=(\\w+)", "\\2=\\1", "ab=cd ef=gh\nij=kl", ReplaceRoad::InPlace},
        {"(\\w+)=(\\w+)", "\\2==\\1", "ab=cd ef=gh", ReplaceRoad::Built},
        // A longer replacement in the room that shorter ones left, and one past it: the text
        // written so far goes on in a new one.
        {"(aaa)|(b)", "\\2\\2\\2", "aaa-b", ReplaceRoad::InPlace},
        {"(aaa)|(b)", "\\2\\2\\2", "aaa-b-b", ReplaceRoad::Built},
        {"(aaa)|(b)", "\\2\\2\\2", "aaa-b-b-aaa-b", ReplaceRoad::Built},
        // Texts long enough that the gaps and replacements that wait are written in several
        // runs, before a gap too long to wait, before a lookbehind, and before the text goes on
        // in a new one.
        {"(\\w+)=(\\w+)", "\\2=\\1", repeated("ab=cd ", 30000), ReplaceRoad::InPlace},
        {"(\\w)(\xE2\x82\xAC)", "\\2\\1",
         repeated("a\xE2\x82\xAC" + std::string(20, ' ') + "b\xE2\x82\xAC\n", 8000),
         ReplaceRoad::InPlace},
        {"(?<=a)a", "b", std::string(200000, 'a'), ReplaceRoad::InPlace},
        {"(aaa)|(b)", "\\2\\2\\2", repeated("aaa-", 30000) + repeated("b-", 60000),
         ReplaceRoad::Built},
        // Lookbehinds see the old text however far the new one has come.
        {"(?<=a)a", "b", "aaaaaa", ReplaceRoad::InPlace},
        {"(?<=a)a", "", "aaaaaa", ReplaceRoad::InPlace},
        {"(?<![a-z])\\d+", "#", "a12 34 b5 678", ReplaceRoad::InPlace},
        {"(?<=(?<=a)b)c", "", "abcabcbcxabc", ReplaceRoad::InPlace},
        {"(?<=(\\w))=", "\\1", "a=b=c==d", ReplaceRoad::InPlace},
        {"(?<=abcdefgh)i", "", repeated("abcdefghi", 50), ReplaceRoad::InPlace},
        {"(?<=aa)a", "", "aa" + std::string(100, 'x') + "aaa" + std::string(100, 'y') + "aaaa",
         ReplaceRoad::InPlace},
        // Nested lookbehinds reach back by their sum; a word boundary at a lookbehind's far end
        // and a line start test the character before it too (over four-byte characters, which
        // the count in bytes must allow for).
        {"(?<=(?<=" + kTwoFaces + ")" + kTwoFaces + ")" + kFace, "x", repeated(kFace, 10),
         ReplaceRoad::InPlace},
        {"(?<=\\b" + kFace + ")x|a" + kFace, "-", "a" + kFace + "x", ReplaceRoad::InPlace},
        {"b|(?m)^a", "\n", "aaab", ReplaceRoad::InPlace},
        // Further back than the waiting room holds: built.
        {"(?<=a{20000})b", "", std::string(20000, 'a') + "bb", ReplaceRoad::Built},
        // A template of more pieces than one match's copies take: built.
        {"a+", kMostPieces.c_str(), std::string(70000, 'a'), ReplaceRoad::InPlace},
        {"a+", kTooManyPieces.c_str(), std::string(70000, 'a'), ReplaceRoad::Built},
        // Word boundaries and anchors test the character before.
        {"\\b\\w", "", "ab cd\nef", ReplaceRoad::InPlace},
        {"\\B\\w", "", "abc de", ReplaceRoad::InPlace},
        {"(?m)^\\w", "", "ab\ncd\r\nef\rgh", ReplaceRoad::InPlace},
        {"(?m)^$", "", "a\n\n\nb\n", ReplaceRoad::InPlace},
        {".*=", "", "a=b=c\nd=e\n=f", ReplaceRoad::InPlace},
        {"^a|a$|\\Aa|a\\z", "", "aaaa", ReplaceRoad::InPlace},
        {"\\Gx", "", "xxxaxx", ReplaceRoad::InPlace},
        {"a\\Kb", "", "ababab", ReplaceRoad::InPlace},
        // Empty matches.
        {"x*", "", "axxbxc", ReplaceRoad::InPlace},
        {"x*", "-", "axxbxc", ReplaceRoad::Built},
        {"\\b", "", "ab cd", ReplaceRoad::InPlace},
        // Multi-byte UTF-8, and \C, which never splits a character.
        {"\xC3\xA9+", "e", "a\xC3\xA9\xC3\xA9 b\xC3\xA9", ReplaceRoad::InPlace},
        {"(\\w)(\xE2\x82\xAC)", "\\2\\1", "a\xE2\x82\xAC b\xE2\x82\xAC", ReplaceRoad::InPlace},
        {"(?<=\xC3\xA9).", "",
         "\xC3\xA9"
         "a\xC3\xA9\xE2\x82\xAC\xC3\xA9"
         "c",
         ReplaceRoad::InPlace},
        {"(?<=\xE2\x82\xAC\xE2\x82\xAC)\\w", "",
         "\xE2\x82\xAC\xE2\x82\xAC"
         "ab\xE2\x82\xAC\xE2\x82\xAC"
         "c",
         ReplaceRoad::InPlace},
        {"\\C", "",
         "a\xC3\xA9"
         "b",
         ReplaceRoad::InPlace},
        {"z", "y", "abc", ReplaceRoad::NoMatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.substr(0, 40) + " / " + c.templateText);
        const BothRoads replaced =
            bothRoads(c.pattern, c.templateText, c.text, 0, int32_t(c.text.size()));
        EXPECT_EQ(replaced.either.road, c.road);
        EXPECT_EQ(replaced.built.road,
                  c.road == ReplaceRoad::NoMatch ? c.road : ReplaceRoad::Built);
    }
}

TEST(RegexReplace, GeneratedTextsMakeTheSameTextOnBothRoads) {
    // Words, pairs, line breaks and multi-byte characters in a fixed pseudo-random order, under
    // patterns that shrink, keep and grow what they match and look back over it.
    const char* const pieces[] = {"ab",
                                  "=",
                                  "c",
                                  "\n",
                                  "\r\n",
                                  " ",
                                  "\xC3\xA9",
                                  "\xE2\x82\xAC",
                                  "x",
                                  "xx",
                                  "12",
                                  "a",
                                  "\xF0\x9F\x98\x80"};
    const struct {
        const char* pattern;
        const char* templateText;
    } cases[] = {
        {"(\\w+)=(\\w+)", "\\2=\\1"},
        {"(\\w+)=(\\w+)", "\\2"},
        {"x+|(a)", "\\1\\1"},
        {"(?<=a)b|(?<=\\w\\w)=", "\\0\\0"},
        {"(?<=(\\w))(=|x)", "\\1"},
        {"(?m)^(\\w*)", "\\1\\1"},
        {"\\b\\w|\xC3\xA9", "-"},
        {"(?<!\\d)(\\d)(\\d)", "\\2\\1"},
        // Nested lookbehinds, and a word boundary at a lookbehind's far end, over characters of
        // four bytes.
        {"(?<=(?<=\xF0\x9F\x98\x80)\xF0\x9F\x98\x80)x|ab", ""},
        {"(?<=\\b\xF0\x9F\x98\x80)x|ab", ""},
        // Templates of literals only, one piece and several; groups only, more of them than
        // the room of a few short copies; empty groups and groups longer than a short copy; the
        // whole match; a group named twice; and groups that take part in one match and not in
        // the next.
        {"\\w+=", "#"},
        {"[^\\n]{24,}", "twenty-one bytes long"},
        {"[^\\n]{45,}", "a literal of forty bytes in three pieces"},
        {"(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)(.)",
         "\\20\\19\\18\\17\\16\\15\\14\\13\\12\\11\\10\\9\\8\\7\\6\\5\\4\\3\\2\\1"},
        {"(\\w*)=(x*)", "\\2\\1"},
        {"([^\\n]+)(\\n)", "\\2\\1"},
        {"\\w+", "&"},
        {"(?J)(?<n>ab)|(?<n>xx)", "<\\n>"},
        {"(ab)(=)?|(xx)", "\\3\\2"},
    };
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        // Every fourth text is long enough to be written in several runs.
        const int count = 1 + int(random() % (round % 4 == 0 ? 8000 : 400));
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(round) + ": " + c.pattern + " / " + c.templateText);
            replace(c.pattern, c.templateText, text, int32_t(random() % 5), int32_t(text.size()));
        }
    }
}

TEST(RegexReplace, StopKeepsTheReplacementsMadeSoFarOnBothRoads) {
    YieldMaxScope every(1);
    const struct {
        const char* pattern;
        const char* templateText;
        std::string text;
        int stopAt;
        std::string expected;
    } cases[] = {
        {"a", "X", "aaaa", 2, "XXaa"},
        {"a", "", "babab", 1, "bbab"},
        // The replacement that waits behind the lookbehind is written before the rest.
        {"(?<=a)a", "b", "aaaaaa", 3, "abbbaa"},
        {"(?<=a)a", "", "aaaaaa", 2, "aaaa"},
        // Stopped after the text went on in a new one.
        {"(aaa)|(b)", "\\2\\2\\2", "aaa-b-b-b", 3, "-bbb-bbb-b"},
        // Stopped after runs of replacements were written.
        {"a", "X", std::string(200000, 'a'), 150000,
         std::string(150000, 'X') + std::string(50000, 'a')},
    };
    for (const auto& c : cases) {
        for (const bool buildOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.pattern) + " / " + c.templateText +
                         (buildOnly ? " (building)" : ""));
            CountingYield stop(c.stopAt);
            EXPECT_EQ(replaceOn(c.pattern, c.templateText, c.text, 0, int32_t(c.text.size()), stop,
                                buildOnly)
                          .text,
                      c.expected);
        }
    }
}

TEST(RegexReplace, AnErrorPartWayLeavesTheTextWhole) {
    YieldMaxScope every(1);
    ThrowingYield failsFirst;
    CountingYield goOn;
    const struct {
        const char* pattern;
        const char* templateText;
        std::string text;
        iYieldCallback& yieldObject;
        std::string inPlace; // what the in-place road leaves; building leaves the text
    } cases[] = {
        // The yield object fails after the first match.
        {"(?<=a)a", "b", "aaaa", failsFirst, "abaa"},
        {"(?<=a)a", "", "aaaa", failsFirst, "aaa"},
        {"(aaa)|(b)", "\\2\\2\\2", "aaa-b-b", failsFirst, "-b-b"},
        // The search fails past two replaced matches.
        {"x|(a+)+$", "", "xx" + kCatastrophicText, goOn, kCatastrophicText},
    };
    for (const auto& c : cases) {
        for (const bool buildOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.pattern) + (buildOnly ? " (building)" : ""));
            const auto compiled = compile(c.pattern);
            auto block = textBlock(c.text);
            EXPECT_THROW(
                regex::replaceAll(*block, 0, block->GetSize(), *compiled,
                                  regex::ReplaceTemplate::CompileReplaceString(c.templateText),
                                  c.yieldObject, buildOnly),
                RuntimeException);
            EXPECT_TRUE(block->IsFree());
            EXPECT_EQ(textOf(*block), buildOnly ? c.text : c.inPlace);
        }
    }
}

TEST(RegexReplace, AReplacedRangeIsKnownValidAndTheTextAfterItIsStillChecked) {
    // Each text is valid UTF-8 up to the range's end only.
    const struct {
        const char* templateText;
        std::string text;
        int32_t finish;
        std::string expected;
        int32_t invalidAt; // in the new text
    } cases[] = {
        {"\\2=\\1", "ab=cd\xC3", 5, "cd=ab\xC3", 5},
        {"\\2", "ab=cd ef=gh\xC3", 11, "cd gh\xC3", 5},
        {"\\2==\\1", "ab=cd\xC3", 5, "cd==ab\xC3", 6},
    };
    const auto compiled = compile("(\\w+)=(\\w+)");
    CountingYield goOn;
    for (const auto& c : cases) {
        for (const bool buildOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.templateText) + (buildOnly ? " (building)" : ""));
            auto block = textBlock(c.text);
            regex::replaceAll(*block, 0, c.finish, *compiled,
                              regex::ReplaceTemplate::CompileReplaceString(c.templateText), goOn,
                              buildOnly);
            EXPECT_EQ(textOf(*block), c.expected);
            const BlockReadLock reading(*block);
            const pcreTools::Subject whole(reading.text(), int32_t(reading.text().size()),
                                           reading.generation());
            try {
                pcreTools::pcreExecuteCount(whole, 0, *compiled, goOn);
                ADD_FAILURE() << "no error";
            } catch (const RuntimeException& error) {
                EXPECT_EQ(error.Message(), "The text is not valid UTF-8 at byte offset " +
                                               std::to_string(c.invalidAt) + ".");
            }
        }
    }
}

TEST(RegexReplace, ALockedTextIsRefusedAndKeptAsItWas) {
    const auto compiled = compile("(\\w+)=(\\w+)");
    const auto elements = regex::ReplaceTemplate::CompileReplaceString("\\2=\\1");
    auto block = textBlock("ab=cd");
    CountingYield goOn;
    block->LockForReading();
    EXPECT_THROW(regex::replaceAll(*block, 0, 5, *compiled, elements, goOn), RuntimeException);
    EXPECT_FALSE(block->Unlock());
    EXPECT_EQ(textOf(*block), "ab=cd");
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
