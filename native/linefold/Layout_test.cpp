/*
 * Checks line layout, the searches for a line's start and for an earlier break, and the character
 * decoder, using a fake font of fixed widths. The font hands over its own address as the callback
 * context, so the static callbacks can record what is reported and asked; it must therefore stay
 * in place during a call. Tables of cases fix the edge behaviour, then two loops lay out whole
 * texts, each line starting where the last one ended.
 */
#include "../runemill/RandomUtf8_test.h"
#include "../runemill/ReferenceUtf8_test.h"
#include "linefold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Cell {
    int32_t code, width, offset, length;
    bool operator==(const Cell&) const = default;
};

// Every ASCII character is 1 wide; characters above 127 are 2 wide and answered by callback.
struct FakeFont {
    int32_t table[LINEFOLD_TABLE_SIZE];
    std::vector<Cell> cells;
    // Unlike cells, this is not cleared by lay, so the codes pile up over calls on the same font.
    std::vector<int32_t> asked;

    FakeFont() {
        // CR and LF take room here like any other ASCII character, so "ab\r\n" needs a width of 4
        // to fit whole.
        for (int32_t& w : table)
            w = 1;
    }
    intptr_t context() { return reinterpret_cast<intptr_t>(this); }
    static FakeFont& of(intptr_t context) { return *reinterpret_cast<FakeFont*>(context); }

    static int32_t width(intptr_t context, int32_t code) {
        of(context).asked.push_back(code);
        return 2;
    }
    static void cell(intptr_t context, int32_t code, int32_t width, int32_t offset,
                     int32_t length) {
        of(context).cells.push_back({code, width, offset, length});
    }

    struct Line {
        int32_t end, length;
        std::vector<int32_t> cellOffsets;
    };
    // Reduces the line's reports to their offsets; the full cells stay in the member until the
    // next call clears them.
    Line lay(const std::string& text, int32_t start, int32_t x, int32_t maxWidth) {
        cells.clear();
        // No layout answers -9, so a result that was not written shows up in the comparison.
        Line line{-9, -9, {}};
        cLayoutLine(bytes(text), start, int32_t(text.size()), x, maxWidth, context(), width, table,
                    cell, &line.end, &line.length);
        for (const Cell& c : cells)
            line.cellOffsets.push_back(c.offset);
        return line;
    }
    int32_t lineOffset(const std::string& text, int32_t start, int32_t target, int32_t maxWidth) {
        return cFindLineOffset(bytes(text), start, target, int32_t(text.size()), maxWidth,
                               context(), width, table);
    }
    static const uint8_t* bytes(const std::string& s) {
        return reinterpret_cast<const uint8_t*>(s.data());
    }
};

} // namespace

// The next line starts at end plus length. "ab cd" at width 4 reaches 5 on the d, falls back to
// the space at 2 and answers 2 and 1. The d is still among the cells, because a character is
// reported before its width is checked.
TEST(LayoutLine, EndsAtSpacesLineBreaksOverflowAndTextEnd) {
    // A hex escape swallows every hex digit after it, so literals are split where the next letter
    // is one, as between "\xA9" and "ab".
    struct Case {
        const char* name;
        std::string text;
        int32_t start, x, maxWidth;
        int32_t end, length;
        std::vector<int32_t> cells;
    } cases[] = {
        {"breaks after the last space", "ab cd", 0, 0, 4, 2, 1, {0, 1, 2, 3, 4}},
        {"a tab is a break too", "ab\tcd", 0, 0, 4, 2, 1, {0, 1, 2, 3, 4}},
        {"a word without space breaks before the overflow", "abcdef", 0, 0, 3, 2, 1, {0, 1, 2, 3}},
        {"LF ends the line", "ab\ncd", 0, 0, 9, 2, 1, {0, 1, 2}},
        {"CR LF ends on the LF", "ab\r\ncd", 0, 0, 9, 3, 1, {0, 1, 2, 3}},
        {"lone CR", "a\rb", 0, 0, 9, 1, 1, {0, 1}},
        {"CR LF without room goes to the next line", "ab\r\n", 0, 0, 3, 1, 1, {0, 1, 2}},
        {"CR LF first on a line too narrow for it stays whole", "\r\nab", 0, 0, 1, 1, 1, {0, 1}},
        {"text ends inside the line", "ab", 0, 0, 9, 1, 1, {0, 1}},
        {"x already taken counts", "abcd", 0, 2, 4, 1, 1, {0, 1, 2}},
        {"start past the end", "ab", 2, 0, 9, 2, 0, {}},
        {"x beyond the width", "ab", 0, 5, 4, 1, 0, {}},
        {"start on a continuation byte: the byte there is a cell",
         "\xC3\xA9"
         "ab",
         1,
         0,
         9,
         3,
         1,
         {1, 2, 3}},
        {"a lead cut off by the text's end is a cell", "a\xC3", 0, 0, 9, 1, 1, {0, 1}},
    };
    FakeFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The LF's width counts before a CR LF is accepted: "ab\r\n" at width 3 stands at 3 after
        // the CR and would reach 4, so the line ends on the b. Its CR has been reported by then,
        // its LF has not.
        const FakeFont::Line line = font.lay(c.text, c.start, c.x, c.maxWidth);
        EXPECT_EQ(line.end, c.end);
        EXPECT_EQ(line.length, c.length);
        EXPECT_EQ(line.cellOffsets, c.cells);
    }
}

// At width 5 the first three characters take 2 + 2 + 1 and just fit; the last é makes 7, so the
// line ends on the space at byte 4.
TEST(LayoutLine, WideCharactersAskTheCallbackAndReportFullCells) {
    FakeFont font;
    const std::string text = "\xC3\xA9\xC3\xA9 \xC3\xA9"; // é é space é, each é 2 wide
    const FakeFont::Line line = font.lay(text, 0, 0, 5);
    EXPECT_EQ(line.end, 4);
    EXPECT_EQ(line.length, 1);
    const std::vector<Cell> expected = {
        {0xE9, 2, 0, 2}, {0xE9, 2, 2, 2}, {' ', 1, 4, 1}, {0xE9, 2, 5, 2}};
    EXPECT_EQ(font.cells, expected);
    // The space is absent because its width comes from the table. The next lay would add another
    // 0xE9, so this check has to come first.
    EXPECT_EQ(font.asked, (std::vector<int32_t>{0xE9, 0xE9, 0xE9}));

    // A first character wider than the line stays alone on it.
    const FakeFont::Line alone = font.lay(text, 0, 0, 1);
    EXPECT_EQ(alone.end, 0);
    EXPECT_EQ(alone.length, 2);
    EXPECT_EQ(alone.cellOffsets, std::vector<int32_t>{0});
}

TEST(LayoutLine, CrLfPairReportsItsLineFeedCell) {
    FakeFont font;
    // With 0 here and 1 for the CR, the expected cells show that the LF is measured by its own
    // table entry.
    font.table['\n'] = 0;
    font.lay("a\r\n", 0, 0, 9);
    const std::vector<Cell> expected = {{'a', 1, 0, 1}, {'\r', 1, 1, 1}, {'\n', 0, 2, 1}};
    EXPECT_EQ(font.cells, expected);
}

// A null text or width table gives length 0 with end left at start, before any character is read,
// so no cell is reported either.
TEST(LayoutLine, InvalidArgumentsLayOutNothing) {
    FakeFont font;
    int32_t end = -9, length = -9;
    cLayoutLine(nullptr, 0, 4, 0, 9, font.context(), FakeFont::width, font.table, FakeFont::cell,
                &end, &length);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(length, 0);
    cLayoutLine(FakeFont::bytes("ab"), 0, 2, 0, 9, font.context(), FakeFont::width, nullptr,
                FakeFont::cell, &end, &length);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(font.cells.empty());
}

// Laying out line after line (the print task's loop) loses and repeats nothing, and
// cFindLineOffset names, for every offset, the start of the line the layout put it on.
TEST(LayoutLine, LinesCoverTheTextAndAgreeWithFindLineOffset) {
    // Holds LF, CR LF and lone CR, an empty line, a long word, a run of spaces and a two-byte
    // character, which at width 1 is wider than its line.
    const std::string text = "one two three\nfour fivesixseveneight nine\r\n\r\nten \xC3\xA9leven"
                             "    twelve\rthirteen";
    FakeFont font;
    for (int32_t maxWidth : {1, 4, 8, 12, 40}) {
        SCOPED_TRACE(maxWidth);
        std::vector<int32_t> lineOf(text.size());
        int32_t start = 0;
        int32_t laidOut = 0;
        while (start < int32_t(text.size())) {
            const FakeFont::Line line = font.lay(text, start, 0, maxWidth);
            // A line that did not advance would keep this loop running forever, so both checks are
            // fatal and leave the test at once.
            ASSERT_GT(line.length, 0);
            const int32_t next = line.end + line.length;
            ASSERT_GT(next, start);
            // Each byte of the line gets its start, so the targets below include the second byte
            // of é and the LF of a CR LF.
            for (int32_t i = start; i < next; ++i)
                lineOf[i] = start;
            laidOut += next - start;
            start = next;
        }
        EXPECT_EQ(laidOut, int32_t(text.size()));
        for (int32_t target = 1; target < int32_t(text.size()); ++target)
            EXPECT_EQ(font.lineOffset(text, 0, target, maxWidth), lineOf[target])
                << "target " << target;
    }
}

// In the first case the space at offset 9 brings the width to 10, over 9, so the line breaks after
// the space at 4. The line from 5 holds "bbbb cccc", exactly 9 wide, and with it target 12.
TEST(FindLineOffset, AnswersTheLineStartOfTheTarget) {
    struct Case {
        const char* name;
        std::string text;
        int32_t start, target, maxWidth, expected;
    } cases[] = {
        {"rewraps behind the last space", "aaaa bbbb cccc", 0, 12, 9, 5},
        {"target on an LF belongs to the line it ends", "ab\ncd\nef", 0, 5, 20, 3},
        {"target after an LF", "ab\ncd\nef", 0, 6, 20, 6},
        {"target on the LF of CR LF", "ab\r\ncd", 0, 3, 20, 0},
        {"target after CR LF", "ab\r\ncd", 0, 4, 20, 4},
        {"a long word is cut where the layout cuts it", "abcdefgh", 0, 7, 3, 6},
        {"target past the end", "ab\ncd", 0, 99, 20, 3},
        {"start at or after target", "ab\ncd", 4, 4, 20, 4},
        {"a lead cut off by the text's end is on its line", "ab\xC3", 0, 99, 20, 0},
        {"stray continuation bytes are on their line", "ab\x80\x80", 0, 9, 20, 0},
        {"a stray byte takes its room in the wrap", "ab\x80\x80", 0, 3, 3, 3},
    };
    FakeFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case a, b and the first stray byte make 1 + 1 + 2 = 4, over 3, so the lines
        // start at 0, 2 and 3.
        EXPECT_EQ(font.lineOffset(c.text, c.start, c.target, c.maxWidth), c.expected);
    }
}

// A line break wins over a nearer space: "ab\ncd ef" from 7 answers 3, though a space stands at 5.
// Without one, "ab cd ef" answers 3 and not 6, and with neither the answer is low.
TEST(FindPrevBreak, PrefersLineBreaksThenTheLeftmostSpace) {
    struct Case {
        const char* name;
        std::string text;
        int32_t low, position, expected;
    } cases[] = {
        {"after the nearest LF", "ab\ncd ef", 0, 7, 3},
        {"after the leftmost space", "ab cd ef", 0, 7, 3},
        {"after a lone CR", "ab\rcd", 0, 5, 3},
        {"after a CR LF pair", "ab\r\ncd", 0, 5, 4},
        {"not at a CR whose LF stands at position", "ab\r\ncd", 0, 3, 0},
        {"a line break just before low answers low", "ab\ncd", 3, 5, 3},
        {"nothing found answers low", "abcdef", 2, 5, 2},
        {"low at or above position", "ab cd", 4, 2, 4},
        {"a CR that ends the text, position at the end", "ab\r", 0, 3, 3},
        {"a position past the end counts as the end", "ab\r", 0, 9, 3},
        {"an LF that ends the text", "a b\n", 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text alone in a block of its own size, so a read past its end is caught.
        const std::vector<uint8_t> text(c.text.begin(), c.text.end());
        EXPECT_EQ(cFindPrevBreak(text.data(), c.low, c.position, int32_t(text.size())), c.expected);
    }
}

// On success next is start plus length, and an ill-formed byte succeeds with its own value as the
// code. On refusal start, length and code keep their -9, but next is still set to end: 2 both for
// offset 2 and for offset -1.
TEST(NextCharValue, DecodesAsTheStringLibraryDoes) {
    struct Case {
        const char* name;
        std::string text;
        int32_t offset, end;
        bool ok;
        int32_t start, length, code, next;
    } cases[] = {
        {"ASCII", "a\xC3\xA9", 0, 3, true, 0, 1, 'a', 1},
        {"two bytes", "a\xC3\xA9", 1, 3, true, 1, 2, 0xE9, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0, 4, true, 0, 4, 0x1F600, 4},
        {"a stray continuation byte is a character",
         "\x80\x80"
         "A",
         0, 3, true, 0, 1, 0x80, 1},
        {"a continuation byte read from its own offset", "a\xC3\xA9", 2, 3, true, 2, 1, 0xA9, 3},
        {"a sequence cut off by end is its lead alone", "\xC3\xA9", 0, 1, true, 0, 1, 0xC3, 1},
        {"a lead without its continuation byte is one character",
         "x\xC3"
         "Ay",
         1, 4, true, 1, 1, 0xC3, 2},
        {"an ill-formed lead leaves the LF after it", "\xF8\x0A", 0, 2, true, 0, 1, 0xF8, 1},
        {"offset at end", "ab", 2, 2, false, -9, -9, -9, 2},
        {"negative offset", "ab", -1, 2, false, -9, -9, -9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The decoder is bounded by end, not by this size: with end 1 the A9 behind C3 is present
        // but must not be used.
        const std::vector<uint8_t> text(c.text.begin(), c.text.end());
        int32_t start = -9, length = -9, code = -9, next = -9;
        EXPECT_EQ(
            utf8_GetNextCharValue(text.data(), c.offset, c.end, &start, &length, &code, &next) != 0,
            c.ok);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(next, c.next);
    }
}

// Texts in hex: each ill-formed byte is a cell of its own, and the line break after it ends
// the line.
TEST(LayoutLine, AnIllFormedByteIsACellOfItsOwn) {
    const auto hex = [](std::initializer_list<int> values) {
        std::string s;
        for (const int v : values)
            s += char(v);
        return s;
    };
    // An ill-formed byte is 2 wide because its code, the byte itself, is above 127 and goes to the
    // callback. In F8 20 0A the LF stands at 2, so nextLine is 3.
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cell> cells;
        int32_t nextLine;
    } cases[] = {
        {"x C3 A y",
         hex({0x78, 0xC3, 0x41, 0x79}),
         {{'x', 1, 0, 1}, {0xC3, 2, 1, 1}, {'A', 1, 2, 1}, {'y', 1, 3, 1}},
         4},
        {"F8 20 0A then a character",
         hex({0xF8, 0x20, 0x0A, 0xE6, 0x97, 0xA5}),
         {{0xF8, 2, 0, 1}, {' ', 1, 1, 1}},
         3},
        {"C3 before CR LF", hex({0xC3, 0x0D, 0x0A, 0x61}), {{0xC3, 2, 0, 1}}, 3},
        {"an overlong form is a cell per byte",
         hex({0xE0, 0x80, 0xAF, 0x61}),
         {{0xE0, 2, 0, 1}, {0x80, 2, 1, 1}, {0xAF, 2, 2, 1}, {'a', 1, 3, 1}},
         4},
        {"ab 80 cd: five cells",
         hex({0x61, 0x62, 0x80, 0x63, 0x64}),
         {{'a', 1, 0, 1}, {'b', 1, 1, 1}, {0x80, 2, 2, 1}, {'c', 1, 3, 1}, {'d', 1, 4, 1}},
         5},
        {"a stray byte after a character",
         hex({0xC3, 0xA9, 0xA9}),
         {{0xE9, 2, 0, 2}, {0xA9, 2, 2, 1}},
         3},
        {"a surrogate is a cell per byte",
         hex({0xED, 0xA0, 0x80}),
         {{0xED, 2, 0, 1}, {0xA0, 2, 1, 1}, {0x80, 2, 2, 1}},
         3},
        {"a truncated four-byte lead before an LF",
         hex({0xF0, 0x9F, 0x98, 0x0A, 0x61}),
         {{0xF0, 2, 0, 1}, {0x9F, 2, 1, 1}, {0x98, 2, 2, 1}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFont font;
        const FakeFont::Line line = font.lay(c.text, 0, 0, 100);
        std::vector<Cell> cells = font.cells;
        // Line breaks end the line without a cell of their own that the cases name.
        std::erase_if(cells, [](const Cell& cell) { return cell.code == '\r' || cell.code == '\n'; });
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(line.end + line.length, c.nextLine);
    }
}

// On random texts full of ill-formed bytes, no cell and no line start lies inside a well-formed
// character or between CR and LF (but the LF's own cell), at any width, and the cells of the
// lines cover every byte once, in order.
TEST(LayoutLine, NoCellSplitsACharacterOrCrLfOnRandomText) {
    std::mt19937 rng(20261218);
    for (int round = 0; round < 1500; ++round) {
        const std::string text =
            randomUtf8(rng, std::uniform_int_distribution<size_t>(1, 300)(rng));
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const int32_t size = int32_t(text.size());
        const int32_t maxWidth = std::uniform_int_distribution<int32_t>(1, 30)(rng);
        SCOPED_TRACE(testing::Message() << "round " << round << ", width " << maxWidth << ", "
                                        << testing::PrintToString(text));
        // The bounds keep both reads inside the text, since at can be 0 or, after the last line,
        // size.
        const auto splits = [&](int32_t at) {
            return insideWellFormed(bytes, at, size) ||
                   (at > 0 && at < size && text[size_t(at) - 1] == '\r' && text[size_t(at)] == '\n');
        };
        FakeFont font;
        int32_t covered = 0;
        // The cap on lines ends the loop even if the starts stop advancing; covered is compared
        // with size afterwards.
        for (int32_t start = 0, lines = 0; start < size && lines < 1000; ++lines) {
            const FakeFont::Line line = font.lay(text, start, 0, maxWidth);
            const int32_t next = line.end + line.length;
            // The LF of a CR LF pair has a cell of its own.
            for (const Cell& cell : font.cells) {
                // The LF of a pair stands exactly where splits answers true, so its cell is exempt
                // here but still counted below.
                if (cell.code != '\n') {
                    EXPECT_FALSE(splits(cell.offset)) << cell.offset;
                }
                // A cell past the line's end is the one that did not fit.
                if (cell.offset < next) {
                    EXPECT_EQ(cell.offset, covered);
                    // Cells behind a break at a space come again with the next line. "ab cd" at
                    // width 4 reports offsets 0 to 4 but ends at 3, so 3 and 4 count only when the
                    // line from 3 reports them.
                    covered = cell.offset + cell.length;
                }
            }
            if (line.length == 0)
                break;
            start = next;
            EXPECT_FALSE(splits(start)) << start;
            // After the last line start equals size, a target past the last byte, and the answer
            // may then be the last line's start, which is smaller.
            EXPECT_EQ(font.lineOffset(text, 0, start, maxWidth) <= start, true);
        }
        EXPECT_EQ(covered, size);
    }
}
