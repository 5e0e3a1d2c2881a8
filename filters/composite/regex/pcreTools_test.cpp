/*
 * Checks the search layer over PCRE: compiling and saving patterns, then finding one match, the
 * last match, the count or the full list. A test usually compiles through the shared helper, wraps
 * the text and its end in a Subject, runs one or more search entries and compares byte offsets.
 * Output variables start at values that a real result would not give, so a call that must leave
 * them alone can be told from one that writes them. Yield objects passed to the longer searches
 * let the tests continue, stop or throw partway. The last tests compare the treatment of patterns
 * that can match only at the end with an ordinary search.
 */
#include "filters/composite/regex/pcreTools.h"

#include "filters/composite/regex/MatchLoop.h"
#include "filters/composite/regex/testing/RegexTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <vector>

using namespace regex::testing;

TEST(pcreTools, InvalidPatternGivesPcresMessageAndOffset) {
    const struct {
        const char* pattern;
        const char* message;
        int32_t offset;
    } cases[] = {
        {"a(b", "missing )", 3},
        {"a)", "unmatched parentheses", 1},
        {"*a", "nothing to repeat", 0},
        {"[z-a]", "range out of order in character class", 3},
        {"ab\xC3", "invalid UTF-8 string", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The output pointer already holds a good pattern, so the final comparison shows that a
        // failed compile neither clears nor replaces it.
        auto compiled = compile("kept");
        const auto before = compiled;
        // The offset starts at -1 because 0 is a real answer: "*a" fails at its first byte. With 0
        // as the start value that row would pass even if nothing were written.
        int32_t code = 0, offset = -1;
        std::string message;
        EXPECT_FALSE(
            pcreTools::pcreCompilePattern(c.pattern, true, compiled, code, message, offset));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(offset, c.offset);
        // Only a positive code is required, not a particular number; it starts at 0, so an unset
        // code fails here.
        EXPECT_GT(code, 0);
        EXPECT_EQ(compiled, before);
    }
}

TEST(pcreTools, SavedPatternIsTheLibrarysOwnCompiledForm) {
    const auto compiled = compile("b(c+)");
    std::string codeBytes, extraBytes;
    pcreTools::pcreSavePattern(*compiled, codeBytes, extraBytes);
    ASSERT_FALSE(codeBytes.empty());
    EXPECT_FALSE(extraBytes.empty());

    // The library accepts a copy of the bytes as a compiled pattern.
    std::vector<char> copy(codeBytes.begin(), codeBytes.end());
    // Thirty ints hold up to ten offset pairs, because PCRE keeps the last third of the vector as
    // work space.
    int ovector[30];
    const std::string subject = "abccd";
    // The answer 2 is one more than the highest group that matched: the whole match and group 1.
    // The extra data is left out, since the code bytes alone are enough to run the pattern.
    EXPECT_EQ(pcre_exec(reinterpret_cast<const pcre*>(copy.data()), nullptr, subject.data(),
                        int32_t(subject.size()), 0, 0, ovector, 30),
              2);
    // In "abccd" the match "bcc" covers bytes 1 to 4; the end offset is exclusive.
    EXPECT_EQ(ovector[0], 1);
    EXPECT_EQ(ovector[1], 4);
}

TEST(pcreTools, SingleSearchSeesTextBeforeStartAndNothingAfterTheEnd) {
    const struct {
        const char* pattern;
        std::string text;
        // The search begins at start, but bytes before it stay visible: "(?<=a)b" from 1 matches
        // in "ab", while "\\bb" does not, as the "a" in front rules out a word boundary. Bytes
        // from finish on do not exist for the pattern, so "a$" with finish 2 matches at 1 in
        // "aab".
        int32_t start, finish;
        int32_t matchStart, matchEnd; // -1: no match
    } cases[] = {
        {"aa", "aaa", 0, 3, 0, 2},
        {"(?<=a)b", "ab", 1, 2, 1, 2},
        {"\\bb", "ab", 1, 2, -1, -1},
        {"a$", "aab", 0, 2, 1, 2},
        {"ab", "aab", 0, 2, -1, -1},
        {"^", "abc", 3, 3, -1, -1},
        {"$", "abc", 3, 3, 3, 3},
        // A start inside a character moves on to the next one; one before the text is its start.
        {".", "\xC3\xA9x", 1, 3, 2, 3},
        {"a", "ba", -3, 2, 1, 2},
        // A single byte (\C) of a character takes the whole character.
        {"x\\C", "x\xC3\xA9", 0, 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
        const auto compiled = compile(c.pattern);
        // -7 differs from the -1 that the call answers for no match, so writing -1 into these
        // outputs would be noticed.
        int32_t matchStart = -7, matchEnd = -7;
        const int32_t end = pcreTools::pcreExecuteNoSub(pcreTools::Subject(c.text, c.finish),
                                                        c.start, *compiled, matchStart, matchEnd);
        // The answer is the end of the match, or -1 when there is none. In the latter case both
        // outputs must keep their old values.
        EXPECT_EQ(end, c.matchEnd);
        EXPECT_EQ(matchStart, c.matchEnd < 0 ? -7 : c.matchStart);
        EXPECT_EQ(matchEnd, c.matchEnd < 0 ? -7 : c.matchEnd);
    }
}

// Overlapping candidates show the direction of the scan. In "aaa" the forward scan takes 0 to 2
// and has a single "a" left, whereas a search from the right would answer 1 to 3. In "aaaa-aa-a"
// it takes 0 to 2, 2 to 4 and then 5 to 7.
TEST(pcreTools, LastMatchIsTheLastOfTheForwardScan) {
    const auto compiled = compile("aa");
    CountingYield goOn;
    int32_t matchStart = -1, matchEnd = -1;
    ASSERT_TRUE(pcreTools::pcreFindLast(pcreTools::Subject("aaa"), 0, *compiled, matchStart,
                                        matchEnd, goOn));
    EXPECT_EQ(matchStart, 0);
    EXPECT_EQ(matchEnd, 2);
    ASSERT_TRUE(pcreTools::pcreFindLast(pcreTools::Subject("aaaa-aa-a"), 0, *compiled, matchStart,
                                        matchEnd, goOn));
    EXPECT_EQ(matchStart, 5);
    EXPECT_EQ(matchEnd, 7);
    EXPECT_FALSE(pcreTools::pcreFindLast(pcreTools::Subject("a-a"), 0, *compiled, matchStart,
                                         matchEnd, goOn));
    // The 5 comes from the previous call: a search without a match leaves the earlier result in
    // place.
    EXPECT_EQ(matchStart, 5);
}

TEST(pcreTools, StoppedOrFailingYieldObject) {
    // With YieldMax at 1 the yield object is asked after every match, so the numbers given to the
    // yield objects below translate directly into matches found.
    YieldMaxScope every(1);
    const auto compiled = compile("a");
    const std::string text = "aaaa";

    // A stop: a single find reports nothing, whole-range work keeps what it found.
    CountingYield stopLast(2);
    int32_t matchStart = -1, matchEnd = -1;
    // At the stop two matches have been seen, but more text remains, so neither is known to be the
    // last. The answer is false and the outputs stay at -1.
    EXPECT_FALSE(pcreTools::pcreFindLast(pcreTools::Subject(text), 0, *compiled, matchStart,
                                         matchEnd, stopLast));
    EXPECT_EQ(matchStart, -1);
    CountingYield stopCount(2);
    EXPECT_EQ(pcreTools::pcreExecuteCount(pcreTools::Subject(text), 0, *compiled, stopCount), 2);
    CountingYield stopList(3);
    Runemill::NewHandle list;
    int32_t count = 0;
    EXPECT_EQ(pcreTools::pcreFindAll(pcreTools::Subject(text), 0, *compiled, list, count, stopList),
              3);
    // The count is in Int32 values, not matches: three matches give 3 * 2 = 6 values, and 6 * 4 =
    // 24 bytes in the list.
    EXPECT_EQ(count, 6);
    EXPECT_EQ(list.adopt()->GetSize(), 24);

    // What the yield object throws reaches the caller once the native call has returned.
    ThrowingYield fail;
    EXPECT_THROW(pcreTools::pcreExecuteCount(pcreTools::Subject(text), 0, *compiled, fail),
                 RuntimeException);
    EXPECT_THROW(pcreTools::pcreFindAll(pcreTools::Subject(text), 0, *compiled, list, count, fail),
                 RuntimeException);
}

namespace {

// Runs every search entry on the text and expects each to raise the message.
void expectEverySearchFails(const std::string& pattern, const std::string& text,
                            const std::string& message, bool study = true) {
    const auto compiled = compile(pattern, study);
    int32_t s = 0, e = 0, count = 0;
    // Only the find-all entry receives this handle. It must still be empty at the end, which shows
    // that a failing search hands out no list.
    Runemill::NewHandle list;
    CountingYield goOn;
    // Each is expected to raise; a result it answered instead is not looked at.
    const std::function<void()> searches[] = {
        [&] { pcreTools::pcreExecuteNoSub(pcreTools::Subject(text), 0, *compiled, s, e); },
        [&] { pcreTools::pcreExecuteCount(pcreTools::Subject(text), 0, *compiled, goOn); },
        [&] { pcreTools::pcreFindAll(pcreTools::Subject(text), 0, *compiled, list, count, goOn); },
        [&] {
            static_cast<void>(
                pcreTools::pcreFindLast(pcreTools::Subject(text), 0, *compiled, s, e, goOn));
        },
    };
    for (const auto& search : searches) {
        // A search that returns normally records a failure without leaving the loop, so the
        // remaining entries still run.
        try {
            search();
            ADD_FAILURE() << "no error for " << pattern;
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_FALSE(list);
}

} // namespace

TEST(pcreTools, CatastrophicPatternEndsWithTooComplex) {
    const std::string message = "The pattern is too complex for this text.";
    // The nested repeats can divide the thirty "a"s in 2^29 ways from the first start alone, and
    // each fails at the "b". The error must be the same with and without study.
    expectEverySearchFails("(a+)+$", kCatastrophicText, message);
    expectEverySearchFails("(a+)+$", kCatastrophicText, message, false);
    // Without JIT the matcher recurses on the C stack: the recursion limit stops it first.
    std::string deep(200000, 'a');
    // With this final "c" the pattern does match the whole text, so the expected error can come
    // only from a limit and not from an ordinary failure to match.
    deep += 'c';
    expectEverySearchFails("(a|b)*c", deep, message, false);
}

TEST(pcreTools, InvalidUtf8IsRefusedBeforeAnyMatching) {
    const struct {
        std::string text;
        // The offset names the first byte of the faulty sequence, even where that byte could begin
        // a valid one. ED A0 80 encodes a surrogate and F4 90 80 80 a value above U+10FFFF; both
        // are reported at their lead byte.
        int32_t offset;
    } cases[] = {
        {"\x80\x80"
         "abc",
         0}, // continuation bytes before every match: lookbehind steps back
        {"abc\xC3", 3},
        {"a\xED\xA0\x80"
         "b",
         1},
        {"ab\xF4\x90\x80\x80", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Both alternatives look at the character before the current position, which in UTF-8
        // means stepping back over continuation bytes. Bad text must be refused before that
        // happens.
        expectEverySearchFails("(?<=.)b|\\Bc", c.text,
                               "The text is not valid UTF-8 at byte offset " +
                                   std::to_string(c.offset) + ".");
    }
}

TEST(pcreTools, PatternsThatMatchOnlyAtTheEndAreToldApart) {
    const struct {
        const char* pattern;
        // True stands for a pattern made of optional lookbehinds followed by a final \z. False
        // does not prove the opposite: "(?<!a)\\z(?:)" also matches only at the end but is not
        // recognised. A wrong true would lose matches: "(?<!a)|b\\z" can match at the start
        // through its left branch, and \Z also matches before a final newline.
        bool onlyAtEnd;
    } cases[] = {
        {"\\z", true},
        {"(?<![\\r\\n])\\z", true},
        {"(?<=a)(?<!bc)\\z", true},
        {"(?<=(?:a|b)(c))\\z", true},
        {"(?<=(?<!x)y)\\z", true},
        {"(?<=[)(])\\z", true},
        {"(?<=[]a])\\z", true},
        {"(?<=[^]a])\\z", true},
        {"(?<=\\))\\z", true},
        {"a\\z", false},
        {"(?<!a)\\\\z", false}, // a backslash, then z
        {"(?<!a)|b\\z", false},
        {"(?<!a)?\\z", false},
        {"(?=a)\\z", false},
        {"(?<!(?=a)b)\\z", false},
        {"(?<!(*COMMIT)a)\\z", false},
        {"(?<!(?i)a)\\z", false},
        {"(?<name>a)\\z", false},
        {"(?<![[:alpha:])])\\z", false},
        {"(?<!\\Q)\\E)\\z", false},
        {"(?<!\\c))\\z", false},
        {"(?<!#)\\z", false},
        {"(?<!a)\\z(?:)", false},
        {"\\Z", false},
        {"$", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regex::matchesOnlyAtEnd(c.pattern), c.onlyAtEnd) << c.pattern;
}

TEST(pcreTools, PatternsThatMatchOnlyAtTheEndFindWhatEveryStartFinds) {
    // The same pattern with an empty group after it is searched from every start.
    const char* patterns[] = {"\\z", "(?<![\\r\\n])\\z", "(?<=\\n)\\z",
                              "(?<=\xC3\xA9)(?<!x\xC3\xA9)\\z"};
    const std::string texts[] = {"", "a", "a\n", "a\r\n", "ab\nc", "\xC3\xA9", "x\xC3\xA9"};
    for (const char* pattern : patterns) {
        const auto fast = compile(pattern);
        // The empty group consumes nothing and so leaves the matches unchanged, but it makes the
        // pattern count as an ordinary one.
        const auto everyStart = compile(std::string(pattern) + "(?:)");
        // Without this difference the loops below would compare one way of searching with itself
        // and prove nothing.
        ASSERT_TRUE(fast->matchesOnlyAtEnd() && !everyStart->matchesOnlyAtEnd());
        // Every allowed range is tried, so \z must hold at finish and not at the end of the whole
        // text: "(?<![\\r\\n])\\z" matches "a\n" at 1 when finish is 1, but not when finish is 2.
        // Only finish is kept off continuation bytes; a start inside a character is searched too.
        for (const std::string& text : texts)
            for (int32_t finish = 0; finish <= int32_t(text.size()); ++finish)
                for (int32_t start = 0; start <= finish; ++start) {
                    // The searched bytes must be whole characters.
                    if (finish < int32_t(text.size()) &&
                        (uint8_t(text[size_t(finish)]) & 0xC0) == 0x80)
                        continue;
                    SCOPED_TRACE(std::string(pattern) + " on " + text + " [" +
                                 std::to_string(start) + ", " + std::to_string(finish) + ")");
                    const pcreTools::Subject subject(text, finish);
                    int32_t s1 = -1, e1 = -1, s2 = -1, e2 = -1;
                    EXPECT_EQ(pcreTools::pcreExecuteNoSub(subject, start, *fast, s1, e1),
                              pcreTools::pcreExecuteNoSub(subject, start, *everyStart, s2, e2));
                    // When neither search matches, both sides keep their -1, so this also compares
                    // the outcome without a match.
                    EXPECT_EQ(s1, s2);
                    EXPECT_EQ(e1, e2);
                    CountingYield goOn;
                    Runemill::NewHandle list1, list2;
                    int32_t count1 = 0, count2 = 0;
                    EXPECT_EQ(
                        pcreTools::pcreFindAll(subject, start, *fast, list1, count1, goOn),
                        pcreTools::pcreFindAll(subject, start, *everyStart, list2, count2, goOn));
                    EXPECT_EQ(count1, count2);
                    // The lists are opened only when both searches found something; a difference
                    // in the counts has already been reported above.
                    if (count1 > 0 && count2 > 0) {
                        EXPECT_EQ(textOf(*list1.adopt()), textOf(*list2.adopt()));
                    }
                }
    }
}
