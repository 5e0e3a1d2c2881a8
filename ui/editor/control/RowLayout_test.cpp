/*
 * Checks wrapping, cell building, the search for row starts and the caret queries against a fake
 * surface whose character widths and height the tests set. A test passes text to the editor probe,
 * then compares the texts of the resulting rows or reads the layout's fields directly. Special
 * widths are set before the first layout, since the layout keeps the widths it has measured. With
 * letters 10 wide, a line of 96 takes nine of them, and many expected rows rest on that.
 */
#include "ui/editor/control/RowLayout.h"

#include "ui/editor/control/EditorTestSupport.h"

#include <gtest/gtest.h>

using editortest::blockOf;
using editortest::FakeSurface;
using editortest::ModelProbe;
using Rows = std::vector<std::string>;

namespace {

// A control 100 pixels wide (a line of 96) and 200 high (20 rows); letters are 10 wide.
class RowLayoutTest : public ::testing::Test {
protected:
    Rows layout(std::string_view text) {
        editor.SetText(text);
        return editor.RowTexts();
    }
    std::vector<int32_t> rowStarts() const {
        std::vector<int32_t> starts;
        for (const auto& row : editor.Layout.Rows)
            starts.push_back(row->GetFirstOffset());
        return starts;
    }

    // The surface is declared before the editor, which is built on it, so it is also destroyed
    // after it.
    FakeSurface surface;
    ModelProbe editor{surface};
};

} // namespace

// These texts all end without carried cells, so an empty row follows each, with or without a final
// line break; only the empty text has no rows at all.
TEST_F(RowLayoutTest, RowsOfShortTexts) {
    struct Case {
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"", {}},
        {"abc", {"abc", ""}},
        {"abc\r", {"abc\r", ""}},
        {"abc\n", {"abc\n", ""}},
        {"ab\r\ncd", {"ab\r\n", "cd", ""}},
        {"ab\n\ncd", {"ab\n", "\n", "cd", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout(c.text), c.rows) << c.text;
}

TEST_F(RowLayoutTest, CrLfAtTheEdgeOfTheLineStaysTogether) {
    surface.Widths['a'] = 12; // eight of them fill the 96 pixels exactly
    // The line breaks have no width, so they still fit on a line that is full to the last pixel.
    EXPECT_EQ(layout("aaaaaaaa\r\nb"), (Rows{"aaaaaaaa\r\n", "b", ""}));
    // The ninth letter would reach 108, so it moves to the next row and the line break follows it
    // there.
    EXPECT_EQ(layout("aaaaaaaaa\r\nb"), (Rows{"aaaaaaaa", "a\r\n", "b", ""}));
}

TEST_F(RowLayoutTest, WrapsAfterTheLastSpaceAndCarriesTheCellsMadeAfterIt) {
    // The fifth b brings the line to 100, past 96, so the line goes back to end at the space.
    EXPECT_EQ(layout("aaaa bbbbbbb"), (Rows{"aaaa ", "bbbbbbb", ""}));
    // The five b's made while the first row overflowed begin the second row, each once.
    const cTERow& second = *editor.Layout.Rows[1];
    ASSERT_EQ(second.Cells.size(), 7u);
    for (size_t i = 0; i < second.Cells.size(); ++i)
        EXPECT_EQ(second.Cells[i].Offset, 5 + int32_t(i));
}

TEST_F(RowLayoutTest, AWordWiderThanTheLineBreaksBeforeTheCharacterThatDoesNotFit) {
    // Nine letters take 90 and a tenth would take 100; with no space to go back to, the line ends
    // after the ninth.
    EXPECT_EQ(layout("abcdefghijkl"), (Rows{"abcdefghi", "jkl", ""}));
}

TEST_F(RowLayoutTest, ALastCharacterCarriedOverEndsTheRowsWithoutAnEmptyRow) {
    // All ten characters are read while the first row is laid out, so the second row consists of
    // carried cells alone and the layout stops at the text's end without adding another.
    EXPECT_EQ(layout("aaaa bbbbb"), (Rows{"aaaa ", "bbbbb"}));
}

TEST_F(RowLayoutTest, ACharacterWiderThanTheLineKeepsItsRow) {
    surface.Widths['W'] = 200;
    // A character too wide for an empty line is kept on it, so the layout still moves forward.
    EXPECT_EQ(layout("Wab"), (Rows{"W", "ab", ""}));
    EXPECT_EQ(layout("W"), (Rows{"W", ""}));
}

TEST_F(RowLayoutTest, ACarriedCharacterWiderThanTheLineSkipsNoCharacter) {
    surface.Widths['W'] = 200;
    // W is carried with a width of 200, so it fills a row by itself and b, not yet read, must
    // start the row after it.
    EXPECT_EQ(layout("a Wbc"), (Rows{"a ", "W", "bc", ""}));
    EXPECT_EQ(rowStarts(), (std::vector<int32_t>{0, 2, 3, 0})); // an empty row answers 0
    // The row search agrees with the rows drawn.
    editor.Reset(3, false, false, false);
    EXPECT_EQ(editor.Layout.DisplayOffset, 3);
}

TEST_F(RowLayoutTest, ATabIsFourSpacesWide) {
    surface.Widths[' '] = 3;
    layout("a\tb");
    // Four spaces of 3 make 12; with the two letters of 10 the row is 32 wide.
    EXPECT_EQ((*editor.Layout.WidthTable)[9], 12);
    EXPECT_EQ(editor.Layout.Rows[0]->Cells[1].Width, 12);
    EXPECT_EQ(editor.Layout.Rows[0]->GetCellsWidth(), 32);
}

TEST_F(RowLayoutTest, LineBreaksHaveNoWidthAndNoPictures) {
    layout("a\r\n");
    const cTERow& row = *editor.Layout.Rows[0];
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(row.Cells[i].Width, 0);
        EXPECT_TRUE(row.Cells[i].Image.isNull());
    }
    EXPECT_FALSE(row.Cells[0].Image.isNull());
}

TEST_F(RowLayoutTest, CellsOfOneCodeShareOnePairOfPictures) {
    layout("aaab");
    const cTERow& row = *editor.Layout.Rows[0];
    // Copies of one Qt picture share its cache key, so equal keys show that nothing was rendered
    // again.
    EXPECT_EQ(row.Cells[0].Image.cacheKey(), row.Cells[2].Image.cacheKey());
    EXPECT_EQ(row.Cells[0].SelectImage.cacheKey(), row.Cells[1].SelectImage.cacheKey());
    EXPECT_NE(row.Cells[0].Image.cacheKey(), row.Cells[3].Image.cacheKey());
    // Four cells with two different codes, so two renderings.
    EXPECT_EQ(surface.Rendered, 2);
}

TEST_F(RowLayoutTest, MultiByteCharactersAreMeasuredOncePerCode) {
    surface.Widths[0xE9] = 7;
    layout("x"); // builds the width table
    const int before = surface.Measured;
    layout("\xC3\xA9\xC3\xA9x\xC3\xA9");
    // The first two-byte character is measured, the others come from the cache, and x comes from
    // the table.
    EXPECT_EQ(surface.Measured - before, 1);
    const cTERow& row = *editor.Layout.Rows[0];
    ASSERT_EQ(row.Cells.size(), 4u);
    EXPECT_EQ(row.Cells[1].Offset, 2);
    EXPECT_EQ(row.Cells[1].Length, 2);
    EXPECT_EQ(row.Cells[1].Width, 7);
    EXPECT_EQ(row.Cells[3].Code, 0xE9);
}

TEST_F(RowLayoutTest, OnlyTheRowsTheAreaShowsAreLaidOut) {
    surface.Height = 35; // three and a half rows of 10
    EXPECT_EQ(editor.Layout.GetMaxDisplayRows(), 4);
    // Six lines are given, but the layout stops after the fourth row, and no empty row follows
    // because the text goes on.
    EXPECT_EQ(layout("a\nb\nc\nd\ne\nf\n"), (Rows{"a\n", "b\n", "c\n", "d\n"}));
    EXPECT_EQ(editor.Layout.GetRowsHeight(), 4 * 10 + 4);
}

TEST_F(RowLayoutTest, AnchorsLieStrictlyBelowTheOffset) {
    RowLayout& layout = editor.Layout;
    struct Case {
        int32_t offset;
        int32_t anchor;
    };
    // A multiple of 16000 gets the multiple before it: 16000 gives 0 and 32000 gives 16000, while
    // one byte more gives the multiple itself.
    const Case cases[] = {{-4, 0},        {0, 0},         {1, 0},        {16000, 0},
                          {16001, 16000}, {32000, 16000}, {32001, 32000}};
    for (const Case& c : cases)
        EXPECT_EQ(layout.GetAnchorOffset(c.offset), c.anchor) << c.offset;
    // Without spacing the offset comes back as it is, before any division by zero.
    layout.BackSearch = 0;
    EXPECT_EQ(layout.GetAnchorOffset(12345), 12345);
}

TEST_F(RowLayoutTest, RowStartsAreFoundFromTheAnchor) {
    // Lines of 9 letters and a line feed: 10 bytes each, one row each.
    std::string text;
    // The length ends at exactly 40000, so 39999 in the cases below is the last line feed.
    while (text.size() < 40000)
        text += "abcdefghi\n";
    editor.SetText(text);
    struct Case {
        int32_t offset;
        int32_t rowStart;
    };
    // The multiples of 16000 are also line starts here, so a search that stops at its anchor still
    // gives a true row start.
    const Case cases[] = {{0, 0},         {5, 0},         {16000, 16000},
                          {16001, 16000}, {16009, 16000}, {16010, 16010},
                          {32000, 32000}, {32005, 32000}, {39999, 39990}};
    for (const Case& c : cases) {
        editor.Reset(c.offset, false, false, false);
        EXPECT_EQ(editor.Layout.DisplayOffset, c.rowStart) << c.offset;
    }
}

TEST_F(RowLayoutTest, ALineLongerThanBackSearchIsWrappedFromTheAnchor) {
    // 40,000 letters without a break: true rows start at multiples of 9.
    editor.SetText(std::string(40000, 'a'));
    // 15000 is below BackSearch, so wrapping starts at 0 and gives 14994.
    editor.Reset(15000, false, false, false);
    EXPECT_EQ(editor.Layout.DisplayOffset, 15000 - 15000 % 9); // searched from 0: exact
    // 333 full rows of 9 after the anchor give 34997, where wrapping from 0 would give 34992.
    editor.Reset(35000, false, false, false);
    // Searched from the anchor 32000, which is taken as a row start.
    EXPECT_EQ(editor.Layout.DisplayOffset, 32000 + (35000 - 32000) / 9 * 9);
    // A space after the anchor is taken as the row start instead.
    std::string spaced(40000, 'a');
    spaced[33000] = ' ';
    editor.SetText(spaced);
    editor.Reset(35000, false, false, false);
    // The row start is the byte after the space, and 222 rows of 9 from there give 34999.
    EXPECT_EQ(editor.Layout.DisplayOffset, 33001 + (35000 - 33001) / 9 * 9);
}

TEST_F(RowLayoutTest, AnOffsetBeyondTheEndShowsTheRowOfTheEnd) {
    editor.SetText("abc\ndef");
    // The text has only 7 bytes; offset 100 leads to its last row, which starts after the line
    // feed at 4.
    editor.Reset(100, true, false, false);
    EXPECT_EQ(editor.Layout.DisplayOffset, 4);
    EXPECT_EQ(editor.RowTexts(), (Rows{"def", ""}));
}

TEST_F(RowLayoutTest, WrapOffUsesTheFixedLineWidth) {
    EXPECT_EQ(editor.Layout.GetMaxLineWidth(), 96);
    editor.SetText(std::string(50, 'a'));
    editor.SetWrapText(false);
    EXPECT_EQ(editor.Layout.GetMaxLineWidth(), 1996);
    EXPECT_EQ(editor.RowTexts(), (Rows{std::string(50, 'a'), ""}));
    editor.SetWrapText(true);
    // Fifty letters make five rows of nine and one of five, and the empty row is the seventh.
    EXPECT_EQ(editor.RowTexts().size(), 7u);
}

TEST_F(RowLayoutTest, RowQueries) {
    // Gives three rows: offsets 0 to 3, offsets 4 and 5, and the empty one.
    editor.SetText("abc\nde");
    RowLayout& layout = editor.Layout;
    const int32_t size = 6;
    // Starting at -1 shows that both values are really written.
    int32_t first = -1, last = -1;
    layout.GetRowsRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(layout.GetLastDisplayOffset(size), 5);
    EXPECT_EQ(layout.GetLastDisplayFinish(size), 6);
    EXPECT_EQ(layout.GetLastRowWithCells(), layout.Rows[1].get());
    // The text's size, held by no cell, gives the last row: the empty row after the text.
    EXPECT_EQ(layout.FindRowWithOffset(size, false, true, size), layout.GetLastRow());
    // After a line break only the next row holds the caret, at either place of a row edge.
    EXPECT_EQ(layout.FindRowWithOffset(4, true, true, size), layout.Rows[1].get());
    EXPECT_EQ(layout.FindRowWithOffset(4, true, false, size), layout.Rows[1].get());
    EXPECT_EQ(layout.FindRowWithOffset(99, true, true, size), nullptr);
    EXPECT_EQ(layout.GetRowHome(5, true, size), 4);
    EXPECT_EQ(layout.GetRowEnd(1, true, size), 4);
    EXPECT_EQ(layout.GetRowHome(99, true, size), 0);
    EXPECT_EQ(layout.GetRowEnd(99, true, size), 99);
    // Three calls on three rows leave one, since the last call finds a single row and keeps it.
    layout.DeleteLastRow();
    layout.DeleteLastRow();
    layout.DeleteLastRow();
    EXPECT_EQ(layout.Rows.size(), 1u);
}

TEST_F(RowLayoutTest, MetricsFollowTheArea) {
    RowLayout& layout = editor.Layout;
    EXPECT_EQ(layout.GetRowHeight(), 10);
    surface.Height = 205;
    // 205 over 10 is 20.5, rounded up to 21.
    EXPECT_EQ(layout.GetMaxDisplayRows(), 21);
    EXPECT_EQ(layout.GetNoWrapWidth(), 2000);
    EXPECT_EQ(layout.GetHCushion(), 2);
    EXPECT_EQ(layout.GetVCushion(), 2);
}
