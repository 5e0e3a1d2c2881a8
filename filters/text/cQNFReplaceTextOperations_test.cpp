/*
 * Runs the filter's operations on byte buffers and checks the text, the range ends, the cursor and
 * the progress calls they leave behind. The table tests build a filter from a case's Settings with
 * filterFor, make the buffer with textBlock and read it back with textOf. Positions are byte
 * offsets, so a two-byte character moves them by two. The last three tests each set up one special
 * condition: a locked buffer, a small block limit, and a stop part of the way through.
 */
#include "filters/text/cQNFReplaceText.h"

#include "LimitScopes_test.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/text/TextFilterTestSupport.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Cases fill this by position, so a field added in the middle would shift the flags: {"at", "X",
// false, true, true} is a case-sensitive whole-word search with the inverted break test.
struct Settings {
    std::string find = {};
    std::string replace = {};
    bool ignoreCase = false;
    bool wholeWord = false;
    bool notBreak = false;
};

std::shared_ptr<cQNFReplaceText> filterFor(const Settings& settings) {
    auto filter = std::make_shared<cQNFReplaceText>();
    filter->SetName("Swap");
    filter->SetFindString(settings.find);
    filter->SetReplaceString(settings.replace);
    filter->SetIsCaseSensitive(!settings.ignoreCase);
    // SetWholeWord also resets the inverted test to false, so it has to run before SetNotBreak;
    // the other way round, a case asking for notBreak would lose it.
    if (settings.wholeWord)
        filter->SetWholeWord(true);
    filter->SetNotBreak(settings.notBreak);
    return filter;
}

// The list is a flat run of four-byte integers, start and finish in turn, and count is the number
// of integers rather than of matches. A count of 4 reads 16 bytes and gives two pairs, such as {0,
// 2} and {7, 9}.
std::vector<std::pair<int32_t, int32_t>> pairsOf(osMemoryBlock& list, int32_t count) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    const std::string bytes = list.GetText(0, count * 4);
    for (int32_t i = 0; i + 1 < count; i += 2) {
        int32_t range[2];
        std::memcpy(range, bytes.data() + i * 4, sizeof range);
        pairs.emplace_back(range[0], range[1]);
    }
    return pairs;
}

// The break table alone takes this off the byte path, although both strings are two bytes long.
const Settings kWord{"at", "AT", false, true};
// The mask lowers the text and not the find string, so the find string has to be in lower case
// already.
const Settings kAnyCase{"caf\xC3\xA9", "tea", true};

} // namespace

// Decoded lengths count, not typed ones: a\b and xyz are both three characters, but a\b stands for
// the two-byte ab, so the text grows from 6 to 7. In the wildcard case each asterisk of *o* takes
// the matched character at its own position, which keeps c and t around the o. The inverted
// whole-word case replaces only the at in cats, which has a letter on both sides.
TEST(cQNFReplaceText, ApplyReplacesEveryMatchInTheRange) {
    struct Case {
        const char* name;
        Settings settings;
        std::string text;
        int32_t start, finish, cursor;
        std::string expected;
        // The cursor moves by the change in length even when it stood before the range, and stops
        // at zero: deleting at from [4, 6) with the cursor at 1 gives 1 - 2, reported as 0.
        // Growing at to dog with the cursor at 10 gives 11.
        int32_t expectedFinish, expectedCursor;
    } cases[] = {
        {"same length in place", {"at", "og"}, "The cat sat", 0, 11, 11, "The cog sog", 11, 11},
        {"empty replacement deletes", {"at", ""}, "The cat sat", 0, 11, 11, "The c s", 7, 7},
        {"multi-byte to one byte",
         {"\xC3\xA9", "e"},
         "caf\xC3\xA9 caf\xC3\xA9",
         0,
         11,
         11,
         "cafe cafe",
         9,
         9},
        {"case table", kAnyCase, "CAF\xC3\x89 caf\xC3\xA9!", 0, 12, 12, "tea tea!", 8, 8},
        {"whole word", kWord, "at bat at.", 0, 10, 3, "AT bat AT.", 10, 3},
        {"a range edge counts as a break",
         {"cat", "dog", false, true},
         "cat catalog",
         0,
         7,
         11,
         "dog dogalog",
         7,
         11},
        {"line feeds are word breaks",
         {"deux", "2", false, true},
         "un\ndeux\r\ntrois\vdeux",
         0,
         19,
         0,
         "un\n2\r\ntrois\v2",
         13,
         0},
        {"inverted whole-word test",
         {"at", "X", false, true, true},
         "at bat cats",
         0,
         11,
         0,
         "at bat cXs",
         10,
         0},
        {"wildcards fill the replacement",
         {"c*t", "*o*"},
         "cat cut c\xC3\xA9t",
         0,
         12,
         0,
         "cot cot cot",
         11,
         0},
        {"escaped asterisk", {"5\\*3", "x"}, "5*3=15", 0, 6, 6, "x=15", 4, 4},
        {"escapes are decoded on the byte path",
         {"a\\b", "xyz"},
         "a\\b ab",
         0,
         6,
         6,
         "a\\b xyz",
         7,
         7},
        {"CR LF to LF",
         {"\r\n", "\n"},
         "one\r\ntwo\rthree\r\n",
         0,
         16,
         16,
         "one\ntwo\rthree\n",
         14,
         14},
        {"only the range changes", {"at", "dog"}, "at [at] at", 4, 6, 10, "at [dog] at", 7, 11},
        {"a cursor before the range moves too",
         {"at", ""},
         "at [at] at",
         4,
         6,
         1,
         "at [] at",
         4,
         0},
        {"empty range", {"at", "og"}, "at at", 3, 3, 3, "at at", 3, 3},
        {"empty find string", {"", "x"}, "at at", 0, 5, 2, "at at", 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = filterFor(c.settings);
        auto text = textBlock(c.text);
        int32_t start = c.start, finish = c.finish, cursor = c.cursor;
        RecordingReporter reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        EXPECT_EQ(textOf(*text), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.expectedFinish);
        EXPECT_EQ(cursor, c.expectedCursor);
        // An empty find string still counts as a run, since only an empty range returns before the
        // reporter is set up.
        EXPECT_EQ(reporter.Setups.size(), c.start < c.finish ? 1u : 0u);
        EXPECT_EQ(reporter.Clears, c.start < c.finish ? 1 : 0);
    }
}

// An empty find string over a real range gives -1, while an empty range gives 0. Matches are taken
// from left to right without sharing bytes, so aa in aaaaa counts 2 and leaves the last a over.
// With case ignored the text is lowered but the find string Cat is not, so that search counts 0.
TEST(cQNFReplaceText, CountFindsWholeMatchesOnly) {
    struct Case {
        const char* name;
        Settings settings;
        std::string text;
        int32_t start, finish, count;
    } cases[] = {
        {"whole words", {"at", "", false, true}, "at bat at.", 0, 10, 2},
        {"any case", {"cat", "", true}, "Cat CAT cat", 0, 11, 3},
        {"upper-case find never matches a lowered text",
         {"Cat", "", true},
         "Cat CAT cat",
         0,
         11,
         0},
        {"multi-byte any case", {"\xC3\xA9", "", true}, "\xC3\xA9\xC3\x89x\xC3\xA9", 0, 7, 3},
        {"wildcard", {"c*t", ""}, "cat cut", 0, 7, 2},
        {"decoded escape", {"a\\b", ""}, "a\\b ab", 0, 6, 1},
        {"CR alone and in CR LF", {"\r", ""}, "a\r\nb\rc\nd", 0, 8, 2},
        {"matches never overlap", {"aa", ""}, "aaaaa", 0, 5, 2},
        {"inside the range only", {"a", ""}, "aaaaa", 1, 3, 2},
        {"an empty find string is refused", {"", ""}, "aaa", 0, 3, -1},
        {"find longer than the range", {"aaaa", ""}, "aaaaa", 0, 3, 0},
        {"empty range", {"a", ""}, "aaa", 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = filterFor(c.settings);
        auto text = textBlock(c.text);
        int32_t start = c.start, finish = c.finish;
        cProgressReporterStub reporter;
        EXPECT_EQ(filter->Count(*text, start, finish, reporter), c.count);
        EXPECT_EQ(std::make_pair(start, finish), std::make_pair(c.start, c.finish));
        EXPECT_EQ(textOf(*text), c.text);
    }
}

// The reported end has to come from the text, because the find string's length does not give it:
// 5\*3 is four characters as typed but matches three bytes, and c*t matches four bytes when its
// wildcard covers a two-byte character.
TEST(cQNFReplaceText, FindNextAndPreviousReportTheTrueMatch) {
    struct Case {
        const char* name;
        Settings settings;
        std::string text;
        int32_t start, finish;
        bool foundNext;
        int32_t nextStart, nextFinish;
        bool foundPrevious;
        int32_t previousStart, previousFinish;
    } cases[] = {
        {"from inside the first match", {"cat"}, "cat cat", 1, 7, true, 4, 7, true, 4, 7},
        {"the last match going back", {"cat"}, "cat cat", 0, 7, true, 0, 3, true, 4, 7},
        {"an escape makes the match shorter", {"5\\*3"}, "5*3=15", 0, 6, true, 0, 3, true, 0, 3},
        {"a wildcard over a two-byte character",
         {"c*t"},
         "c\xC3\xA9t cat",
         0,
         8,
         true,
         0,
         4,
         true,
         5,
         8},
        {"case table over multi-byte text", kAnyCase, "xCAF\xC3\x89 caf\xC3\xA9", 0, 12, true, 1, 6,
         true, 7, 12},
        {"whole words only",
         {"cat", "", false, true},
         "cats cat scat",
         0,
         13,
         true,
         5,
         8,
         true,
         5,
         8},
        {"across a line break", {"\r\nb"}, "a\r\nb\nb\r\nb", 0, 9, true, 1, 4, true, 6, 9},
        {"no match", {"dog"}, "cat cat", 0, 7, false, 7, 7, false, 0, 0},
        {"empty range", {"cat"}, "cat cat", 4, 4, false, 4, 4, false, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = filterFor(c.settings);
        auto text = textBlock(c.text);
        RecordingReporter reporter;
        // A search without a match leaves these two as they were, so the no-match case expects the
        // seeds back: 7, 7 going forward and 0, 0 going back. An empty range sets both itself.
        int32_t foundStart = c.finish, foundFinish = c.finish;
        EXPECT_EQ(filter->FindNext(*text, c.start, c.finish, reporter, foundStart, foundFinish),
                  c.foundNext);
        EXPECT_EQ(std::make_pair(foundStart, foundFinish),
                  std::make_pair(c.nextStart, c.nextFinish));
        foundStart = foundFinish = c.start;
        EXPECT_EQ(filter->FindPrevious(*text, c.start, c.finish, reporter, foundStart, foundFinish),
                  c.foundPrevious);
        EXPECT_EQ(std::make_pair(foundStart, foundFinish),
                  std::make_pair(c.previousStart, c.previousFinish));
        EXPECT_EQ(reporter.Clears, c.start < c.finish ? 2 : 0);
    }
}

// The two empty answers differ. No match in a real range gives a count of 0 and leaves the
// caller's list pointer alone; an empty range gives 0 and sets the pointer to null. The count
// therefore has to be looked at before the list.
TEST(cQNFReplaceText, FindAllListsTheMatchesInOrder) {
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* name;
        Settings settings;
        std::string text;
        int32_t start, finish;
        Pairs matches;
    } cases[] = {
        {"whole words", kWord, "at bat at.", 0, 10, {{0, 2}, {7, 9}}},
        {"no overlap", {"aa"}, "aaaaa", 0, 5, {{0, 2}, {2, 4}}},
        {"multi-byte", {"\xC3\xA9"}, "\xC3\xA9 \xC3\xA9\r\n", 0, 7, {{0, 2}, {3, 5}}},
        {"line breaks", {"\n"}, "a\r\nb\nc\r", 0, 7, {{2, 3}, {4, 5}}},
        {"inside the range", {"a"}, "aaaa", 1, 3, {{1, 2}, {2, 3}}},
        {"no match", {"x"}, "aaaa", 0, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = filterFor(c.settings);
        auto text = textBlock(c.text);
        cProgressReporterStub reporter;
        const auto untouched = std::make_shared<osMemoryBlock>();
        std::shared_ptr<osMemoryBlock> list = untouched;
        int32_t count = -1;
        EXPECT_TRUE(filter->FindAll(*text, c.start, c.finish, reporter, list, count));
        EXPECT_EQ(count, int32_t(c.matches.size() * 2));
        if (c.matches.empty()) {
            EXPECT_EQ(list, untouched);
        } else {
            EXPECT_EQ(pairsOf(*list, count), c.matches);
        }
    }

    auto filter = filterFor({"a"});
    auto text = textBlock("aaa");
    cProgressReporterStub reporter;
    auto list = std::make_shared<osMemoryBlock>();
    int32_t count = -1;
    EXPECT_TRUE(filter->FindAll(*text, 2, 2, reporter, list, count));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0);
}

// In [one cat two cat] the brackets lie outside [1, 16) and stay, while the 15 bytes between them
// become catcat, which moves finish to 7. A search without a match removes nothing, instead of
// emptying the range. Matches keep the text's own capitals, while line breaks between them go.
TEST(cQNFReplaceText, ExtractKeepsOnlyTheMatchesOfTheRange) {
    struct Case {
        const char* name;
        Settings settings;
        std::string text;
        int32_t start, finish;
        std::string expected;
        int32_t expectedFinish;
    } cases[] = {
        {"whole text", {"cat"}, "one cat two cat", 0, 15, "catcat", 6},
        {"text outside the range stays", {"cat"}, "[one cat two cat]", 1, 16, "[catcat]", 7},
        {"no match leaves the text", {"cat"}, "[one two]", 1, 8, "[one two]", 8},
        {"whole words", kWord, "at bat at.", 0, 10, "atat", 4},
        {"any case over line breaks", kAnyCase, "Caf\xC3\xA9\r\ncaf\xC3\xA9\n", 0, 13,
         "Caf\xC3\xA9"
         "caf\xC3\xA9",
         10},
        {"matches cover the range", {"ab"}, "xababx", 1, 5, "xababx", 5},
        {"empty find string changes nothing", {""}, "one cat", 0, 7, "one cat", 7},
        {"empty range", {"cat"}, "cat", 1, 1, "cat", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = filterFor(c.settings);
        auto text = textBlock(c.text);
        int32_t start = c.start, finish = c.finish;
        cProgressReporterStub reporter;
        filter->Extract(*text, start, finish, reporter);
        EXPECT_EQ(textOf(*text), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(finish, c.expectedFinish);
    }
}

// The strings differ in length, so ByteSwap refuses them and the general byte replacement meets
// the lock. Its exception passes through applyRange: finish is still 5 rather than 7, and the
// reporter has been cleared once because the run's scope ends during unwinding.
TEST(cQNFReplaceText, BufferErrorsReachTheCaller) {
    auto filter = filterFor({"at", "dog"});
    auto text = textBlock("at at");
    text->Lock();
    int32_t start = 0, finish = 5, cursor = 0;
    RecordingReporter reporter;
    try {
        filter->Apply(*text, start, finish, cursor, reporter);
        FAIL() << "a locked buffer was replaced";
    } catch (const RuntimeException& error) {
        EXPECT_EQ(error.ErrorNumber, 2);
    }
    text->Unlock();
    EXPECT_EQ(textOf(*text), "at at");
    EXPECT_EQ(finish, 5);
    EXPECT_EQ(reporter.Clears, 1);
}

// With 64 KiB blocks one list holds 8,192 matches, fewer than each text below has, while the
// texts and the results that fit still fit: replacing takes every match on every path; a result
// that would pass the limit, and listing or extracting more matches than a list holds, fail as a
// whole with the limit's error and leave the text as it was.
TEST(cQNFReplaceText, MoreMatchesThanOneListHoldsAllOrNothing) {
    // The texts are 20,000 bytes with as many tabs, 37,500 bytes with 15,000 spaces, and 36,000
    // bytes with 9,000 cats. A match takes 8 bytes in a list, so 8,192 of them fill 65,536 bytes.
    std::string words, tabs(20000, '\t'), cats;
    for (int i = 0; i < 15000; ++i)
        words += i % 2 ? "a " : "bc ";
    for (int i = 0; i < 9000; ++i)
        cats += i % 2 ? "Cat " : "cat ";
    // Works out the expected text without the filter. The search resumes behind the inserted text,
    // so a replacement is not searched again.
    auto replaced = [](std::string text, const std::string& find, const std::string& by) {
        for (size_t at = text.find(find); at != std::string::npos;
             at = text.find(find, at + by.size()))
            text.replace(at, find.size(), by);
        return text;
    };
    const struct {
        const char* name;
        Settings settings;
        const std::string& text;
        std::string expected;
    } completed[] = {
        {"tabs to two spaces", {"\t", "  "}, tabs, std::string(40000, ' ')},
        {"spaces deleted", {" ", ""}, words, replaced(words, " ", "")},
        {"the case table's path",
         {"cat", "dog", true},
         cats,
         replaced(replaced(cats, "Cat", "dog"), "cat", "dog")},
    };
    // Stays in force to the end of the test, so the refused operations further down meet the same
    // limit.
    const BlockSizeMaxScope small(64 * 1024);
    cProgressReporterStub reporter;
    for (const auto& c : completed) {
        SCOPED_TRACE(c.name);
        auto text = textBlock(c.text);
        int32_t start = 0, finish = int32_t(c.text.size()), cursor = finish;
        filterFor(c.settings)->Apply(*text, start, finish, cursor, reporter);
        EXPECT_TRUE(textOf(*text) == c.expected);
        EXPECT_EQ(finish, int32_t(c.expected.size()));
        EXPECT_EQ(cursor, finish);
    }

    // An operation that returns normally is recorded as a failure without leaving the test, so the
    // checks of the untouched text still run.
    const auto expectLimitError = [](const std::string& what, auto operation) {
        SCOPED_TRACE(what);
        try {
            operation();
            ADD_FAILURE() << "done in part";
        } catch (const RuntimeException& error) {
            EXPECT_EQ(error.ErrorNumber, EFBIG);
            EXPECT_NE(error.Message().find("at most"), std::string::npos);
        }
    };
    const int32_t size = int32_t(tabs.size());
    // The second setting ignores case, and its case table sends the same replacement down the
    // character path, so both paths have to refuse 80,000 bytes against a limit of 65,536.
    for (const Settings& settings : {Settings{"\t", "    "}, Settings{"\t", "    ", true}}) {
        auto text = textBlock(tabs);
        int32_t start = 0, finish = size, cursor = 0;
        expectLimitError("four spaces for each tab: 80,000 bytes", [&] {
            filterFor(settings)->Apply(*text, start, finish, cursor, reporter);
        });
        EXPECT_TRUE(textOf(*text) == tabs);
        EXPECT_EQ(finish, size);
    }
    auto text = textBlock(tabs);
    auto filter = filterFor({"\t"});
    std::shared_ptr<osMemoryBlock> list;
    int32_t count = 0;
    expectLimitError("find all", [&] { filter->FindAll(*text, 0, size, reporter, list, count); });
    int32_t start = 0, finish = size;
    // Extract gathers its matches in a list before it removes anything, so the limit stops it
    // while the text is still whole.
    expectLimitError("extract", [&] { filter->Extract(*text, start, finish, reporter); });
    EXPECT_TRUE(textOf(*text) == tabs);
    EXPECT_EQ(finish, size);
}

// A stop through the controller mid-way: replacing, counting and listing keep what was done
// before it; extracting leaves the text exactly as it was.
TEST(cQNFReplaceText, CancelMidWay) {
    const std::string original = largeText(60000);
    const int32_t size = int32_t(original.size());
    cProgressReporterStub reporter;
    // The filter is given the address of a local controller, which has to be cleared before the
    // lambda returns, or the filter could be left pointing at a dead object. The last check makes
    // sure the stop really came, since a run to the end would prove nothing.
    const auto run = [&](cQNFReplaceText& filter, auto operation) {
        StoppingController controller(2);
        filter.SetController(&controller);
        operation();
        filter.ClearController();
        EXPECT_TRUE(controller.stopped());
    };

    // The byte path overwrites in place; the case table takes the character path.
    for (const Settings& settings : {Settings{"cat", "dog"}, Settings{"cat", "lion", true}}) {
        SCOPED_TRACE(settings.replace);
        auto filter = filterFor(settings);
        auto text = textBlock(original);
        int32_t start = 0, finish = size, cursor = size;
        run(*filter, [&] { filter->Apply(*text, start, finish, cursor, reporter); });
        const std::string result = textOf(*text);
        // Replacement works from the front, so a stop leaves a replaced part followed by an
        // untouched one. The comparison below holds only while the generated text has no dog or
        // lion of its own.
        const size_t lastReplaced = result.rfind(settings.replace);
        const size_t firstKept = result.find("cat");
        ASSERT_NE(lastReplaced, std::string::npos);
        ASSERT_NE(firstKept, std::string::npos);
        EXPECT_LT(lastReplaced, firstKept);
        EXPECT_EQ(finish, int32_t(result.size()));
        EXPECT_EQ(cursor, finish);
        // Turning the replacements back must give the original byte for byte, which shows that the
        // stop neither cut a match in half nor lost the tail.
        auto undo = filterFor({settings.replace, "cat"});
        int32_t undoStart = 0, undoCursor = 0;
        undo->Apply(*text, undoStart, finish, undoCursor, reporter);
        EXPECT_EQ(textOf(*text), original);
    }

    auto filter = filterFor({"cat"});
    auto text = textBlock(original);
    int32_t start = 0, finish = size;
    const int32_t all = filter->Count(*text, start, finish, reporter);
    int32_t counted = -1;
    run(*filter, [&] { counted = filter->Count(*text, start, finish, reporter); });
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, all);

    std::shared_ptr<osMemoryBlock> list;
    int32_t values = 0;
    // A stopped listing still returns true, so the result alone does not tell a caller that the
    // list is incomplete.
    run(*filter, [&] { EXPECT_TRUE(filter->FindAll(*text, 0, size, reporter, list, values)); });
    EXPECT_GT(values, 0);
    EXPECT_LT(values, all * 2);

    run(*filter, [&] { filter->Extract(*text, start, finish, reporter); });
    EXPECT_EQ(finish, size);
    EXPECT_EQ(textOf(*text), original);
}
