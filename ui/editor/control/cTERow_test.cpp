/*
 * Checks how a row of cells maps between text offsets, columns and x positions, and how it
 * inserts, splits, renumbers and draws its cells. The tests after the first build rows with rowOf
 * from a first offset and a list of widths, so rowOf(10, {7, 7, 7}) holds offsets 10 to 12 at x 0,
 * 7 and 14. The drawing test also takes a selection from an editor model and reads the result back
 * from a canvas.
 */
#include "ui/editor/control/cTERow.h"

#include "ui/editor/control/EditorTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using editortest::rowOf;

TEST(cTERow, RowWithoutCellsAnswersItsEmptyValues) {
    cTERow row;
    EXPECT_EQ(row.GetCellCount(), -1);
    EXPECT_EQ(row.GetLastColumn(), -1);
    EXPECT_EQ(row.GetCellsWidth(), 0);
    EXPECT_EQ(row.GetWidth(), 0);
    EXPECT_EQ(row.GetFirstOffset(), 0);
    EXPECT_EQ(row.GetLastOffset(), 0);
    EXPECT_EQ(row.GetLastFinish(), 0);
    EXPECT_EQ(row.FindNearestOffset(5), 0);
    // Both start at 7 so that the checks prove GetOffsets wrote them; 0 to -1 is an empty range.
    int32_t first = 7, last = 7;
    row.GetOffsets(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(row.GetOffsetX(0), -1);
    EXPECT_EQ(row.GetOffsetFinishX(0), -1);
    EXPECT_EQ(row.GetColumn(0), -1);
    EXPECT_EQ(row.FindCellByOffset(0), -1);
    EXPECT_EQ(row.FindNearestCell(0), nullptr);
    EXPECT_EQ(row.GetColumnOffset(0), 0);
    EXPECT_FALSE(row.HasOffset(0));
    EXPECT_FALSE(row.HasOffsetOrFinish(0));
    cTECell cell;
    cell.Offset = 40;
    // An empty row has no offsets to fit, so it takes a cell at 40 and then begins there.
    EXPECT_TRUE(row.InsertCell(cell));
    EXPECT_EQ(row.GetFirstOffset(), 40);
}

struct NearestCase {
    int32_t fromX;
    int32_t toX;
    int32_t offset;
};

TEST(cTERow, NearestOffsetOfThreeCellsOfSeven) {
    const cTERow row = rowOf(10, {7, 7, 7});
    // An x goes before its cell while the distance to the cell's right edge is at least half the
    // width, halved as an integer. In the first cell 7 - 4 = 3 gives offset 10, and 7 - 5 = 2
    // gives 11. Places left of the row take its first offset, places beyond it the finish, 13.
    const NearestCase cases[] = {{-5, 4, 10}, {5, 11, 11}, {12, 18, 12}, {19, 200, 13}};
    for (const NearestCase& c : cases)
        for (int32_t x = c.fromX; x <= c.toX; ++x)
            EXPECT_EQ(row.FindNearestOffset(x), c.offset) << "x = " << x;
}

TEST(cTERow, XPositionsOfOffsets) {
    const cTERow row = rowOf(10, {7, 7, 7});
    struct Case {
        int32_t offset;
        int32_t x;
        int32_t finishX;
    };
    // Offset 13 is the finish of the row: no cell starts there, so GetOffsetX gives -1, while the
    // last cell ends at 21. Offset 14 is beyond even that, and 5, before the row, gives 0 for
    // both.
    const Case cases[] = {{11, 7, 7}, {13, -1, 21}, {14, -1, -1}, {5, 0, 0}, {10, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(row.GetOffsetX(c.offset), c.x) << c.offset;
        EXPECT_EQ(row.GetOffsetFinishX(c.offset), c.finishX) << c.offset;
    }
}

TEST(cTERow, MiddleOfAnOddCellGoesBeforeIt) {
    const cTERow row = rowOf(0, {9});
    // Half of 9 is 4 as an integer, so 4 left to the edge still counts as before and 3 as after.
    EXPECT_EQ(row.FindNearestOffset(9 - 4), 0);
    EXPECT_EQ(row.FindNearestOffset(9 - 3), 1);
}

TEST(cTERow, RowEndingInALineFeed) {
    // Width 50 in five cells, then a line feed at offset 20 of width 0.
    cTERow row = rowOf(15, {10, 10, 10, 10, 10, 0}, '\n');
    ASSERT_EQ(row.Cells.back().Offset, 20);
    EXPECT_EQ(row.FindNearestOffset(50), 20);
    EXPECT_EQ(row.FindNearestOffset(51), 21);
    EXPECT_TRUE(row.EndsWithLineBreak());
    EXPECT_FALSE(row.HasOffsetOrFinish(21)) << "the place after the break is the next row's";
    EXPECT_TRUE(row.HasOffsetOrFinish(20));
    EXPECT_EQ(row.GetOffsetFinishX(21), 50);
    // The last visible cell covers x 40 to 49. The line feed has no width, so no cell is found at
    // 50.
    EXPECT_EQ(row.FindNearestCell(49)->Offset, 19);
    EXPECT_EQ(row.FindNearestCell(50), nullptr);
}

TEST(cTERow, InsertCellRenumbersTheCellsAfterIt) {
    cTERow row = rowOf(10, {7, 7, 7});
    cTECell wide;
    wide.Offset = 11;
    wide.Length = 2;
    // The new cell takes offset 11 and is two long, so the old 11 and 12 become 13 and 14.
    ASSERT_TRUE(row.InsertCell(wide));
    ASSERT_EQ(row.Cells.size(), 4u);
    EXPECT_EQ(row.Cells[1].Length, 2);
    EXPECT_EQ(row.Cells[2].Offset, 13);
    EXPECT_EQ(row.Cells[3].Offset, 14);

    cTERow plain = rowOf(10, {7, 7, 7});
    cTECell after;
    // 13 is the finish of the row, so the cell is appended; 9 lies before the first offset and is
    // refused, leaving the four cells as they were.
    after.Offset = 13;
    EXPECT_TRUE(plain.InsertCell(after));
    EXPECT_EQ(plain.Cells.back().Offset, 13);
    cTECell before;
    before.Offset = 9;
    EXPECT_FALSE(plain.InsertCell(before));
    EXPECT_EQ(plain.Cells.size(), 4u);
}

TEST(cTERow, Splits) {
    cTERow row = rowOf(10, {7, 7, 7});
    // The cell at the given offset stays in the row, and only those after it move.
    auto moved = row.SplitRowByOffset(11);
    ASSERT_EQ(row.Cells.size(), 2u);
    EXPECT_EQ(row.GetLastOffset(), 11);
    ASSERT_EQ(moved->Cells.size(), 1u);
    EXPECT_EQ(moved->GetFirstOffset(), 12);

    cTERow three = rowOf(10, {7, 7, 7});
    // SplitRow takes a cell index and moves the cells from it on, so an index equal to the count
    // moves none.
    EXPECT_TRUE(three.SplitRow(3)->Cells.empty());
    EXPECT_EQ(three.Cells.size(), 3u);
    auto tail = three.SplitRow(1);
    EXPECT_EQ(tail->Cells.size(), 2u);
    EXPECT_EQ(three.Cells.size(), 1u);
    EXPECT_TRUE(cTERow().SplitRowByOffset(0)->Cells.empty());
}

TEST(cTERow, ColumnsAndOffsets) {
    cTERow row = rowOf(10, {7, 7, 7});
    // A column past the end answers with the last cell's offset.
    EXPECT_EQ(row.GetColumnOffset(7), 12);
    EXPECT_EQ(row.GetColumnOffset(1), 11);
    EXPECT_EQ(row.GetColumn(12), 2);
    // Adds 5 from cell index 1 on, so 11 becomes 16 and 12 becomes 17; an index past the cells, as
    // 9 below, changes nothing.
    row.AdjustOffsets(5, 1);
    EXPECT_EQ(row.Cells[0].Offset, 10);
    EXPECT_EQ(row.Cells[1].Offset, 16);
    row.AdjustOffsets(5, 9);
    EXPECT_EQ(row.Cells[2].Offset, 17);
}

TEST(cTERow, CellsDrawTheirPictureForTheSelection) {
    editortest::FakeSurface surface;
    editortest::ModelProbe editor(surface);
    editor.SetTextBlock(editortest::blockOf("abcd"), false, 1, 2);
    QImage normal(2, 2, QImage::Format_RGB32);
    normal.fill(Qt::white);
    QImage selected(2, 2, QImage::Format_RGB32);
    selected.fill(Qt::blue);
    cTERow row = rowOf(0, {2, 2, 2, 0}, '\n');
    for (size_t i = 0; i + 1 < row.Cells.size(); ++i) {
        row.Cells[i].Image = normal;
        row.Cells[i].SelectImage = selected;
    }
    QImage canvas(10, 2, QImage::Format_RGB32);
    // Black is in neither picture, so a pixel that stays black was not drawn on.
    canvas.fill(Qt::black);
    QPainter g(&canvas);
    row.Draw(editor.GetSelectedRange(), g, 0, 0);
    g.end();
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(2, 0), QColor(Qt::blue));  // offset 1, selected
    EXPECT_EQ(canvas.pixelColor(4, 0), QColor(Qt::white)); // offset 2 = SelFinish
    EXPECT_EQ(canvas.pixelColor(6, 0), QColor(Qt::black)); // the line feed has no picture
}
