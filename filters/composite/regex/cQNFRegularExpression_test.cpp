/*
 * Checks the regular-expression filter from the outside: searching, replacing, extracting,
 * cancelling, error reporting, XML storage and cloning. The table tests build a filter with
 * filterFor, put the text in a memory block, run the filter and compare the text, offsets or
 * counts with values worked out by hand. Offsets are byte offsets, and a range's finish is
 * exclusive. Apply and Extract change the block and the caller's finish in place, so the tests
 * hand them fresh copies of these or check that nothing moved. Each failure path is paired with a
 * check of what must survive it, such as the old pattern or the unchanged text.
 */
#include "filters/composite/regex/cQNFRegularExpression.h"

#include "LimitScopes_test.h"
#include "core/text/osMemoryBlock.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/composite/regex/testing/RegexTestSupport.h"
#include "filters/model/ModelTestSupport.h"
#include "filters/model/cProgressReporterStub.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

using namespace regex::testing;

namespace {

// The lambda runs while the globals are initialised, so the filter types are registered before a
// test body starts. The bool only gives the call a place to run.
const bool registered = [] {
    RegisterCompositeFilterTypes();
    return true;
}();

// Comparing the find string with the pattern also catches a pattern that did not compile, because
// a failed SetFindString keeps the previous string. It cannot serve for a pattern holding a NUL,
// whose find string comes back escaped; that test builds its own filter.
std::shared_ptr<cQNFRegularExpression> filterFor(const std::string& pattern,
                                                 const std::string& replacement = {}) {
    auto filter = std::make_shared<cQNFRegularExpression>();
    filter->SetFindString(pattern);
    filter->SetReplaceString(replacement);
    EXPECT_EQ(filter->GetFindString(), pattern);
    return filter;
}

// Returns the selection list flattened to start, end, start, end. The count given by FindAll is
// the number of Int32 values, not of matches, so two matches give 4 values and 16 bytes. A
// negative count is treated as an empty list, so the vector is never sized from it.
std::vector<int32_t> findAll(cQNFilter& filter, const std::string& text, int32_t start,
                             int32_t finish) {
    auto block = textBlock(text);
    cProgressReporterStub reporter;
    std::shared_ptr<osMemoryBlock> selections;
    int32_t count = -1;
    EXPECT_TRUE(filter.FindAll(*block, start, finish, reporter, selections, count));
    std::vector<int32_t> values(static_cast<size_t>(std::max(count, 0)));
    // The list stays null when nothing matches, so it may be read only for a positive count.
    if (count > 0)
        selections->GetBytes(std::span<char>(reinterpret_cast<char*>(values.data()), count * 4), 0,
                             count * 4);
    return values;
}

std::vector<int32_t> findAll(cQNFilter& filter, const std::string& text) {
    return findAll(filter, text, 0, int32_t(text.size()));
}

// Stops a run the second time it is asked.
class StopOnSecondCall : public iFilterController {
public:
    // The first call raises calls to 1 and answers true; the second makes it 2 and answers false,
    // as does any later one.
    bool FilterContinue(cQNFilter*, int32_t) override { return ++calls < 2; }
    int calls = 0;
};

// Turns the outcome into one string, so that a test can compare a message directly and a run that
// does not throw shows up as "no error". Exceptions of other types pass through and fail the test.
std::string messageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const RuntimeException& error) {
        return error.Message();
    }
    return "no error";
}

} // namespace

// Holds four entry points to one table: FindAll must give every pair, Count half as many matches
// as there are values, FindNext the first pair and FindPrevious the last.
TEST(cQNFRegularExpression, SearchesFindMatchesInTheRange) {
    // In the x* case the é fills bytes 1 and 2, so the empty matches stand at 0, 1, 3 and 4 and
    // never at 2. In the two (?m) cases CR, LF and CR LF each end one line: the text's lines start
    // at 0, 3, 6 and 10, with the CR LF at 8 and 9 counted once.
    const struct {
        const char* pattern;
        std::string text;
        std::vector<int32_t> pairs;
    } cases[] = {
        {"c|d|g", "abcdefghij", {2, 3, 3, 4, 6, 7}},
        // Empty matches move on one character, never splitting one, up to the end of the range.
        {"x*",
         "a\xC3\xA9"
         "b",
         {0, 0, 1, 1, 3, 3, 4, 4}},
        {"\xC3\xA9+", "a\xC3\xA9\xC3\xA9z\xC3\xA9", {1, 5, 6, 8}},
        {"(?m)^\\w", "ab\rcd\nef\r\ngh", {0, 1, 3, 4, 6, 7, 10, 11}},
        {"(?m)\\w$", "ab\rcd\nef\r\ngh", {1, 2, 4, 5, 7, 8, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto filter = filterFor(c.pattern);
        EXPECT_EQ(findAll(*filter, c.text), c.pairs);
        auto block = textBlock(c.text);
        cProgressReporterStub reporter;
        int32_t start = 0, finish = int32_t(c.text.size());
        // Two values make one match: the six values of the first case stand for 3 matches.
        EXPECT_EQ(filter->Count(*block, start, finish, reporter), int32_t(c.pairs.size() / 2));
        int32_t foundStart = -1, foundFinish = -1;
        EXPECT_TRUE(filter->FindNext(*block, 0, finish, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundStart, c.pairs[0]);
        EXPECT_EQ(foundFinish, c.pairs[1]);
        EXPECT_TRUE(filter->FindPrevious(*block, 0, finish, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundStart, c.pairs[c.pairs.size() - 2]);
        EXPECT_EQ(foundFinish, c.pairs.back());
    }
}

// After the match 0 to 2 the scan goes on at 2, where one "a" is left, so the overlapping 1 to 3
// is not found. A search running backwards from the end would have given that one instead.
TEST(cQNFRegularExpression, FindPreviousIsTheLastMatchOfAForwardScan) {
    const auto filter = filterFor("aa");
    auto block = textBlock("aaa");
    cProgressReporterStub reporter;
    int32_t foundStart = -1, foundFinish = -1;
    EXPECT_TRUE(filter->FindPrevious(*block, 0, 3, reporter, foundStart, foundFinish));
    EXPECT_EQ(foundStart, 0);
    EXPECT_EQ(foundFinish, 2);
    // Text before start is seen by lookbehind, text after finish by nothing.
    const auto lookbehind = filterFor("(?<=a)b$");
    auto text = textBlock("abbc");
    // With finish at 2 the $ holds right after the first "b", although another "b" follows in the
    // block, and the lookbehind reads the "a" at 0, which lies before start.
    EXPECT_TRUE(lookbehind->FindPrevious(*text, 1, 2, reporter, foundStart, foundFinish));
    EXPECT_EQ(foundStart, 1);
    // With finish at 3 neither "b" fits: the one at 1 is not at the end, and the one at 2 has a
    // "b" before it.
    EXPECT_FALSE(lookbehind->FindNext(*text, 1, 3, reporter, foundStart, foundFinish));
}

// An empty or reversed range gives the same answers with and without a pattern, which is why both
// filters run through one loop. Only the non-empty range after the loop tells them apart.
TEST(cQNFRegularExpression, EmptyRangeOrNoPatternFindsNothing) {
    auto block = textBlock("abc");
    cProgressReporterStub reporter;
    cQNFRegularExpression none;
    const auto filter = filterFor("b");
    for (cQNFRegularExpression* f : {&none, filter.get()}) {
        int32_t foundStart = -1, foundFinish = -1;
        EXPECT_FALSE(f->FindNext(*block, 2, 2, reporter, foundStart, foundFinish));
        // A search that finds nothing in an empty range still writes its output: foundStart goes
        // from -1 to 2.
        EXPECT_EQ(foundStart, 2);
        EXPECT_FALSE(f->FindPrevious(*block, 2, 1, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundFinish, 2);
        // The list starts out filled, so the null checked below shows that FindAll drops an old
        // list instead of leaving it to be taken for a result.
        std::shared_ptr<osMemoryBlock> selections = textBlock("old");
        int32_t count = -1;
        EXPECT_TRUE(f->FindAll(*block, 2, 2, reporter, selections, count));
        EXPECT_EQ(selections, nullptr);
        EXPECT_EQ(count, 0);
        int32_t start = 2, finish = 2, cursor = 1;
        EXPECT_EQ(f->Count(*block, start, finish, reporter), 0);
        f->Extract(*block, start, finish, reporter);
        f->Apply(*block, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*block), "abc");
    }
    int32_t start = 0, finish = 3, cursor = 1;
    // Without a pattern a non-empty range counts -1, which callers can tell from 0 matches;
    // FindAll answers false in the same situation.
    EXPECT_EQ(none.Count(*block, start, finish, reporter), -1);
    std::shared_ptr<osMemoryBlock> selections;
    int32_t count = 0;
    EXPECT_FALSE(none.FindAll(*block, 0, 3, reporter, selections, count));
    // Without a pattern, Apply and Extract do nothing at all. In particular, Extract does not
    // empty the range as if no match had been worth keeping.
    none.Apply(*block, start, finish, cursor, reporter);
    none.Extract(*block, start, finish, reporter);
    EXPECT_EQ(textOf(*block), "abc");
    EXPECT_EQ(finish, 3);
}

// Finish and cursor both move by the change in the text's length. In the euro case two one-byte
// matches become three bytes each, 4 more in all, so finish goes from 3 to 7 and the cursor from 0
// to 4, even though it stood before the range. In the last case the range shrinks from 10 bytes to
// 4, which takes the cursor from 11 to 5.
TEST(cQNFRegularExpression, ApplyReplacesTheRangeAndMovesFinishAndCursor) {
    const struct {
        // In the replacement, \1 and \word insert a group by number or name, & inserts the whole
        // match and a doubled backslash gives one backslash.
        const char* pattern;
        const char* replacement;
        std::string text;
        int32_t start, finish, cursor;
        std::string expected;
        int32_t newFinish, newCursor;
    } cases[] = {
        {"(\\d+)", "x\\1y", "a12b", 0, 4, 4, "ax12yb", 6, 6},
        {"(?<word>[a-z]+)", "<\\word|&|\\\\>", "1 ab 2", 0, 6, 0, "1 <ab|ab|\\> 2", 13, 7},
        {"a", "\xE2\x82\xAC", "aaaa", 1, 3, 0,
         "a\xE2\x82\xAC\xE2\x82\xAC"
         "a",
         7, 4},
        {"(?m)^", "> ", "a\r\nb", 0, 4, 4, "> a\r\n> b", 8, 8},
        {"z", "y", "abc", 0, 3, 2, "abc", 3, 2},
        // Shrunk where it stands: the text after the range moves up, and so does the cursor.
        {"(\\w+)=(\\w+)", "\\2", "ab=cd xy=z|t", 0, 10, 11, "cd z|t", 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto filter = filterFor(c.pattern, c.replacement);
        auto block = textBlock(c.text);
        cProgressReporterStub reporter;
        int32_t start = c.start, finish = c.finish, cursor = c.cursor;
        filter->Apply(*block, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*block), c.expected);
        // Start is the fixed end of the range: replacements move only what lies after it.
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.newFinish);
        EXPECT_EQ(cursor, c.newCursor);
    }
}

// In this mode & and \1 lose their group meaning: the second case writes a backslash, a 1 and an &
// as they are. For the match "ab", "X*" gives "Xb", because the star is second in the replacement
// and takes the second character. Places are counted in characters, not bytes: in the third case
// the first star copies the whole two-byte é.
TEST(cQNFRegularExpression, SimpleReplaceTakesTheReplacementAsAString) {
    const struct {
        const char* pattern;
        const char* replacement;
        std::string text;
        std::string expected;
        int32_t newFinish;
    } cases[] = {
        // "*" takes the character at its place in the match; "\" makes the next one literal.
        {"ab|cd", "X*", "ab-cd", "Xb-Xd", 5},
        {"(b)", "\\\\1&", "abc", "a\\1&c", 5},
        {"\xC3\xA9.", "**\\*", "x\xC3\xA9y", "x\xC3\xA9y*", 5},
        {"q", "X", "abc", "abc", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto filter = filterFor(c.pattern, c.replacement);
        filter->SetSimpleReplace(true);
        auto block = textBlock(c.text);
        cProgressReporterStub reporter;
        // The cursor starts at finish, so one expected value serves for both after the
        // replacement.
        int32_t start = 0, finish = int32_t(c.text.size()), cursor = finish;
        filter->Apply(*block, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*block), c.expected);
        EXPECT_EQ(finish, c.newFinish);
        EXPECT_EQ(cursor, c.newFinish);
    }
}

// The controller says stop at its second call, when two matches have been replaced. Each adds one
// byte, so finish and cursor go from 4 to 6, and the unsearched "aa" stays behind the new text.
// The offsets must fit the half-done text, since the caller goes on using them.
TEST(cQNFRegularExpression, CancelledApplyKeepsTheReplacementsMadeSoFar) {
    YieldMaxScope every(1);
    const auto filter = filterFor("a", "XY");
    StopOnSecondCall controller;
    // The filter gets a plain pointer, so the controller has to stay alive for as long as the
    // filter may call it.
    filter->SetController(&controller);
    auto block = textBlock("aaaa");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 4, cursor = 4;
    filter->Apply(*block, start, finish, cursor, reporter);
    EXPECT_EQ(textOf(*block), "XYXYaa");
    EXPECT_EQ(finish, 6);
    EXPECT_EQ(cursor, 6);
}

// The matches are joined without separators and take the place of the range, while the text around
// it stays. For 3 to 8 in "abcdefghij" the range "defgh" becomes "dg", so "abc" and "ij" remain
// around it and finish is 3 + 2 = 5.
TEST(cQNFRegularExpression, ExtractKeepsOnlyTheMatchesOfTheRange) {
    const struct {
        const char* pattern;
        std::string text;
        int32_t start, finish;
        std::string expected;
        int32_t newFinish;
    } cases[] = {
        {"c|d|g", "abcdefghij", 0, 10, "cdg", 3},
        {"c|d|g", "abcdefghij", 3, 8,
         "abcdg"
         "ij",
         5},
        {"[0-9]+", "x1y22z|333", 0, 6, "122|333", 3},
        // Without a match the text stays as it was.
        {"q", "abcdef", 2, 4, "abcdef", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto filter = filterFor(c.pattern);
        auto block = textBlock(c.text);
        cProgressReporterStub reporter;
        int32_t start = c.start, finish = c.finish;
        filter->Extract(*block, start, finish, reporter);
        EXPECT_EQ(textOf(*block), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.newFinish);
    }
}

// Unlike Apply, a stopped Extract must change nothing: writing the matches found so far would
// delete the part of the range that was not searched yet. Here that would leave two of the four
// "a".
TEST(cQNFRegularExpression, CancelledExtractLeavesTheText) {
    YieldMaxScope every(1);
    const auto filter = filterFor("a");
    StopOnSecondCall controller;
    filter->SetController(&controller);
    auto block = textBlock("abababab");
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 8;
    filter->Extract(*block, start, finish, reporter);
    EXPECT_EQ(textOf(*block), "abababab");
    EXPECT_EQ(finish, 8);
}

// SetFindString does not throw for a bad pattern; it fills ErrorMsg, ErrorOffset and ErrorCode.
// The string and the compiled pattern have to stay a pair, so both the getter and a search are
// checked for the old "b+".
TEST(cQNFRegularExpression, InvalidPatternReportsPcresErrorAndKeepsTheOldOne) {
    const auto filter = filterFor("b+");
    filter->SetFindString("a(b");
    EXPECT_EQ(filter->ErrorMsg, "missing )");
    // The offset is where PCRE gave up: the end of the three-byte pattern, where the closing
    // parenthesis was still due.
    EXPECT_EQ(filter->ErrorOffset, 3);
    EXPECT_GT(filter->ErrorCode, 0);
    EXPECT_EQ(filter->GetFindString(), "b+");
    EXPECT_EQ(findAll(*filter, "abbc"), (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(filter->CompileFindString("("));
    EXPECT_EQ(filter->ErrorMsg, "missing )");
    // The second failure replaces the first one's details: the offset drops from 3 to 1, the
    // length of "(".
    EXPECT_EQ(filter->ErrorOffset, 1);
}

TEST(cQNFRegularExpression, NulInTheFindStringIsEscaped) {
    auto filter = std::make_shared<cQNFRegularExpression>();
    // The literal is split because "\012" would be read as one octal escape, a line feed. The
    // length 4 is needed because a string made from a plain char pointer would end at the NUL.
    filter->SetFindString(std::string("a\0"
                                      "12",
                                      4));
    // PCRE receives the pattern as a C string, which a raw NUL would cut to "a". The escape \x
    // takes at most two hex digits, so the 12 after \x00 remains ordinary text.
    EXPECT_EQ(filter->GetFindString(), "a\\x0012");
    EXPECT_EQ(findAll(*filter, std::string("xa\0"
                                           "12\n",
                                           6)),
              (std::vector<int32_t>{1, 5}));
}

// Nested repeats such as (a+)+ can split a run of "a" in exponentially many ways, so the match
// limits end the search. That must surface as an error and not as "no match", and Apply must leave
// the text alone when it happens.
TEST(cQNFRegularExpression, CatastrophicPatternAndInvalidTextGiveClearErrors) {
    cProgressReporterStub reporter;
    const auto catastrophic = filterFor("(a+)+$");
    auto block = textBlock(kCatastrophicText);
    int32_t start = 0, finish = int32_t(kCatastrophicText.size()), cursor = 0;
    const std::string tooComplex = "The pattern is too complex for this text.";
    EXPECT_EQ(messageOf([&] { catastrophic->Count(*block, start, finish, reporter); }), tooComplex);
    EXPECT_EQ(messageOf([&] { catastrophic->Apply(*block, start, finish, cursor, reporter); }),
              tooComplex);
    EXPECT_EQ(textOf(*block), kCatastrophicText);

    const auto filter = filterFor("b", "c");
    // The literal is split because the final b would otherwise be read as another digit of the hex
    // escape.
    auto invalid = textBlock("ab\xFF"
                             "b");
    // Finish still holds the length of the previous text; this one has 4 bytes.
    finish = 4;
    // The "b" at offset 1 comes before the bad byte at 2, yet it is not replaced: the whole text
    // up to finish is checked before matching begins.
    EXPECT_EQ(messageOf([&] { filter->Apply(*invalid, start, finish, cursor, reporter); }),
              "The text is not valid UTF-8 at byte offset 2.");
    EXPECT_EQ(messageOf([&] { filter->Extract(*invalid, start, finish, reporter); }),
              "The text is not valid UTF-8 at byte offset 2.");
    EXPECT_EQ(textOf(*invalid), "ab\xFF"
                                "b");
}

// With 4 KiB blocks, 100 x each becoming 100 bytes would make a text of 10,000 bytes.
TEST(cQNFRegularExpression, AResultThatWouldPassTheLimitNamesItAndKeepsTheText) {
    const BlockSizeMaxScope small(4096);
    cProgressReporterStub reporter;
    const std::string text(100, 'x');
    auto block = textBlock(text);
    int32_t start = 0, finish = 100, cursor = 0;
    EXPECT_EQ(
        messageOf([&] {
            // The temporary filter lives until the end of the full expression, so it outlasts the
            // Apply call.
            filterFor("x", std::string(100, 'y'))->Apply(*block, start, finish, cursor, reporter);
        }),
        "Result too large: a text holds at most 4,096 bytes.");
    // The failure leaves no partial result: neither the text nor finish has moved.
    EXPECT_EQ(textOf(*block), text);
    EXPECT_EQ(finish, 100);
}

// Guards the shortcut that skips the UTF-8 check for a text state already checked. Address and
// size cannot reveal these writes, so both ways of writing have to make the block count as
// changed.
TEST(cQNFRegularExpression, TextChangedInPlaceIsCheckedAgain) {
    // Each change keeps the block's address and size: only the bytes differ from the state the
    // first search checked.
    const struct {
        const char* how;
        std::function<void(osMemoryBlock&, char)> write;
    } cases[] = {
        {"through a write lock",
         [](osMemoryBlock& block, char byte) {
             // Index 1 is the "b" of the first "abc"; the lock has to be released before the
             // filter can be run on the block normally.
             block.LockAddress(0)[1] = byte;
             block.Unlock();
         }},
        {"by native code",
         [](osMemoryBlock& block, char byte) {
             RmHandle handle = block.CheckOutID();
             static_cast<char*>(LockBlock(handle))[1] = byte;
             UnlockBlock(handle);
             block.CheckInID(handle, true);
         }},
    };
    cProgressReporterStub reporter;
    const auto filter = filterFor("c");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto block = textBlock("abcabc");
        const char* const address = block->LockForReading().data();
        block->Unlock();
        int32_t foundStart = -1, foundFinish = -1;
        // This search makes the block's present state a checked one, which sets up the stale
        // result that the write below must not leave in use.
        EXPECT_TRUE(filter->FindNext(*block, 0, 6, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundStart, 2);

        c.write(*block, '\xFF');
        EXPECT_EQ(block->LockForReading().data(), address);
        block->Unlock();
        EXPECT_EQ(block->GetSize(), 6);
        // The bad byte at 1 lies before the search's start at 3 and is still reported, because the
        // check runs from the beginning of the text, where a lookbehind may read.
        EXPECT_EQ(
            messageOf([&] { filter->FindNext(*block, 3, 6, reporter, foundStart, foundFinish); }),
            "The text is not valid UTF-8 at byte offset 1.");

        // Putting the "b" back makes the text valid again, so the earlier failure must not stick
        // to the block either. From 3 on, the next "c" is at 5.
        c.write(*block, 'b');
        EXPECT_TRUE(filter->FindNext(*block, 3, 6, reporter, foundStart, foundFinish));
        EXPECT_EQ(foundStart, 5);
    }
}

// The search at the end matters as much as the getters: it shows that the filter read back has a
// working pattern, not just its text. In "abbcdd" the doubled characters are "bb" at 1 to 3 and
// "dd" at 4 to 6.
TEST(cQNFRegularExpression, XmlRoundTripRecompilesFromTheFindString) {
    auto filter = filterFor("(\\w)\\1", "[&]");
    filter->SetName("Doubles");
    filter->SetSimpleReplace(true);
    const Variant back = RoundTrip(Variant(std::shared_ptr<cQNFilter>(filter)));
    const auto read = back.ObjectAs<cQNFRegularExpression>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "Doubles");
    EXPECT_EQ(read->GetFindString(), "(\\w)\\1");
    EXPECT_EQ(read->GetReplaceString(), "[&]");
    EXPECT_TRUE(read->GetSimpleReplace());
    EXPECT_EQ(findAll(*read, "abbcdd"), (std::vector<int32_t>{1, 3, 4, 6}));
}

namespace {

// A filter whose stored compiled bytes say something else than its find string.
class StoredBytesFilter : public cQNFRegularExpression {
public:
    // Called after SetFindString, so that these bytes are the last ones put in both fields before
    // the filter is written.
    void SetStoredBytes(const std::string& bytes) {
        PatternBinary = bytes;
        PatternExtra = bytes;
    }
};

// Passes the filter through its written form and returns the object built from it, so nothing held
// only in memory by the original can help the result.
std::shared_ptr<cQNFRegularExpression> writtenAndRead(std::shared_ptr<cQNFilter> filter) {
    return ReadValue(WriteValue(Variant(std::move(filter)))).ObjectAs<cQNFRegularExpression>();
}

// Passes on the filter's answer unchanged, which keeps -1 for "no pattern" apart from a count of
// 0.
int32_t countIn(cQNFilter& filter, const std::string& text) {
    auto block = textBlock(text);
    cProgressReporterStub reporter;
    int32_t start = 0, finish = int32_t(text.size());
    return filter.Count(*block, start, finish, reporter);
}

} // namespace

// Whether the stored bytes are empty or nonsense, the filter read back must find "bb" at 1 to 3,
// as its find string "b+" says.
TEST(cQNFRegularExpression, ReadingCompilesTheFindStringAndNeverRunsStoredBytes) {
    for (const char* stored : {"", "not a compiled pattern"}) {
        auto filter = std::make_shared<StoredBytesFilter>();
        filter->SetFindString("b+");
        filter->SetStoredBytes(stored);
        const auto read = writtenAndRead(filter);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(findAll(*read, "abbc"), (std::vector<int32_t>{1, 3}));
    }
    // A filter that never had a pattern still has none; the empty pattern stays a pattern.
    EXPECT_EQ(countIn(*writtenAndRead(std::make_shared<cQNFRegularExpression>()), "ab"), -1);
    // The empty pattern matches before "a", before "b" and at the end, which makes 3.
    EXPECT_EQ(countIn(*writtenAndRead(filterFor("")), "ab"), 3);
}

TEST(cQNFRegularExpression, CloneCopiesTheSettingsButNotTheErrors) {
    auto filter = filterFor("b", "c");
    filter->SetSimpleReplace(true);
    // This compile fails, so the original now holds an error next to its still valid pattern "b".
    // The clone must take the pattern and leave the error.
    filter->SetFindString("(");
    const auto clone = std::dynamic_pointer_cast<cQNFRegularExpression>(filter->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetFindString(), "b");
    EXPECT_EQ(clone->GetReplaceString(), "c");
    EXPECT_TRUE(clone->GetSimpleReplace());
    EXPECT_EQ(clone->ErrorMsg, "");
    EXPECT_EQ(findAll(*clone, "abc"), (std::vector<int32_t>{1, 2}));
}

// Reading differs from SetFindString here: a bad pattern replaces nothing, so its text is kept for
// the user to see and correct, and the problem goes into the reader's list. One bad item must not
// cost the others, so both filters have to arrive.
TEST(cQNFRegularExpression, AStoredPatternThatDoesNotCompileIsReportedAndKept) {
    XmlStreamer reader("<root><filters type=\"list\" count=\"1\">"
                       "<item0 type=\"regular expression filter\" version=\"1\">"
                       "<findstring type=\"string\">b+</findstring></item0>"
                       "<item1 type=\"regular expression filter\" version=\"1\">"
                       "<findstring type=\"string\">a(b</findstring></item1>"
                       "</filters></root>",
                       &TestFactories());
    VariantList filters;
    reader.GetData(reader.GetRoot(), "filters", filters);
    ASSERT_EQ(filters.size(), 2u);
    const auto broken = filters[1].ObjectAs<cQNFRegularExpression>();
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->GetFindString(), "a(b");
    // Only the second item is listed; the valid "b+" before it adds no entry.
    ASSERT_EQ(reader.GetReadProblems().size(), 1u);
    EXPECT_EQ(reader.GetReadProblems()[0].Node.tagName(), "item1");
    EXPECT_EQ(reader.GetReadProblems()[0].Message,
              "The regular expression \"a(b\" does not compile: missing ) (at offset 3).");
}
