/*
 * Builds cells from UTF-8 text as a row would hold them, merges them and checks where each cluster
 * starts and how wide it is. A second test covers how a stray byte is recognised and shown. The
 * texts are written as byte escapes so that ill-formed input can stand beside well-formed
 * characters.
 */
#include "ui/editor/control/RowClusters.h"

#include "common/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cells Linefold reports: one per character, with a one-byte cell of the byte's value for a
// byte that begins no well-formed character.
std::vector<cTECell> cellsOf(const std::string& text) {
    std::vector<cTECell> cells;
    size_t offset = 0;
    while (offset < text.size()) {
        cTECell cell;
        // Preset to the byte's own value, which is the code a cell of an ill-formed byte is meant
        // to carry.
        char32_t code = uint8_t(text[offset]);
        // At least one byte is consumed each time, so the loop moves on when no character can be
        // decoded.
        const size_t length = std::max<size_t>(Utf8Text::Decode(text.substr(offset), code), 1);
        cell.Code = int32_t(code);
        cell.Offset = int32_t(offset);
        cell.Length = int32_t(length);
        // Extenders get no width, so a base with marks stays 10 wide after the sum, while two
        // emoji around a joiner add up to 10 + 0 + 10 = 20.
        cell.Width = RowClusters::IsExtender(cell.Code) ? 0 : 10;
        cell.Char = text.substr(offset, length);
        cells.push_back(cell);
        offset += length;
    }
    return cells;
}

} // namespace

// In the stray byte case, "a" is at 0, the byte at 1, the mark at 2 and "b" at 4. The mark may not
// join the ill-formed byte, so it stays a cell of width 0. After the lone lead byte, the mark
// joins the "A" at 1 instead.
TEST(RowClusters, CellsJoinIntoGraphemeClustersButBreaksAndIllFormedBytesStandAlone) {
    const struct {
        const char* name;
        std::string text;
        std::vector<int32_t> starts;
        std::vector<int32_t> widths;
    } cases[] = {
        {"a base and its marks", "e\xCC\x81\xCC\xA3x", {0, 5}, {10, 10}},
        {"emoji with a modifier", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDx", {0, 8}, {10, 10}},
        {"a ZWJ sequence", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", {0}, {20}},
        {"a flag of two regional indicators", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", {0}, {20}},
        {"CR LF stays two cells", "a\r\nb", {0, 1, 2, 3}, {10, 10, 10, 10}},
        {"a mark after an ill-formed byte is a cell of its own",
         "a\x80\xCC\x81"
         "b",
         {0, 1, 2, 4},
         {10, 10, 0, 10}},
        {"an ill-formed lead never joins",
         "\xC3"
         "A\xCC\x81",
         {0, 1},
         {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<cTECell> cells = cellsOf(c.text);
        RowClusters::Merge(cells);
        std::vector<int32_t> starts;
        std::vector<int32_t> widths;
        // The end of the last cell seen. Each cell has to start there, and the final value has to
        // equal the text's size, so a merge that loses or repeats bytes fails.
        int32_t covered = 0;
        for (const cTECell& cell : cells) {
            starts.push_back(cell.Offset);
            widths.push_back(cell.Width);
            EXPECT_EQ(cell.Offset, covered) << "cells follow one another without a gap";
            covered = cell.GetFinish();
        }
        EXPECT_EQ(covered, int32_t(c.text.size()));
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(widths, c.widths);
    }
}

TEST(RowClusters, AnIllFormedByteShowsAsTheReplacementCharacter) {
    // A continuation byte with no lead, then a well-formed two-byte character: two cells, of which
    // only the first is ill-formed.
    const std::vector<cTECell> cells = cellsOf("\x80\xC3\xA9");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(RowClusters::IsIllFormed(cells[0]));
    EXPECT_EQ(RowClusters::TextOf(cells[0]), QString(QChar(0xFFFD)));
    EXPECT_FALSE(RowClusters::IsIllFormed(cells[1]));
    EXPECT_EQ(RowClusters::TextOf(cells[1]), QString::fromUtf8("\xC3\xA9"));
}
