// One laid-out row of the editor: its cells in text order, each beginning where the one before
// it ends. A cell's left edge is the sum of the widths before it (x from the row's first cell,
// without margin or scroll); a column is a cell's index. The row never reads the text. A shaped
// row (right-to-left or shaping scripts) is drawn as one text in visual order instead, and its
// cells stand where that text puts them.
#pragma once

#include "ui/editor/control/cTECell.h"
#include "ui/editor/control/cTEShapedText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class cTERow {
public:
    // The index of the last cell: -1 without cells. GetLastColumn is the same.
    int32_t GetCellCount() const { return int32_t(Cells.size()) - 1; }
    int32_t GetLastColumn() const { return GetCellCount(); }
    // The sum of the cells' widths. GetWidth is the same.
    int32_t GetCellsWidth() const;
    int32_t GetWidth() const { return GetCellsWidth(); }

    // Without cells: 0, 0, 0; GetOffsets gives 0 and -1.
    int32_t GetFirstOffset() const;
    int32_t GetLastOffset() const;
    int32_t GetLastFinish() const;
    void GetOffsets(int32_t& first, int32_t& last) const;
    bool HasOffset(int32_t offset) const { return FindCellByOffset(offset) >= 0; }
    // Also the last cell's finish, unless the row ends with a line break: the place after a line
    // break is only ever the start of the next row.
    bool HasOffsetOrFinish(int32_t offset) const;
    bool EndsWithLineBreak() const;
    // The index of the cell starting at offset, -1 when none does. GetColumn is the same.
    int32_t FindCellByOffset(int32_t offset) const;
    int32_t GetColumn(int32_t offset) const { return FindCellByOffset(offset); }
    // The Offset of the cell at column, of the last cell past the end, 0 without cells.
    int32_t GetColumnOffset(int32_t column) const;

    // The left edge of the first cell starting at or after offset; -1 when there is none.
    int32_t GetOffsetX(int32_t offset) const;
    // As GetOffsetX, and the row's width when offset is the last cell's finish.
    int32_t GetOffsetFinishX(int32_t offset) const;
    // On a shaped row, the caret place next to offset on the screen, to the right or the left;
    // none at that end of the row, on a row drawn cell by cell, or for an offset it does not hold.
    // The place after a closing line break is the next row's.
    std::optional<int32_t> VisualNeighbour(int32_t offset, bool right) const;
    // The character boundary nearest to x; a point on a cell's middle goes before the cell.
    int32_t FindNearestOffset(int32_t x) const;
    // The first cell whose right edge lies beyond x; nullptr at or past the row's width.
    const cTECell* FindNearestCell(int32_t x) const;

    // Draws every cell, the first at x, the next ones after the widths before them.
    void Draw(const SelectedRange& selection, QPainter& g, int32_t x, int32_t y) const;

    // Moves the cells from index first on into a new row.
    std::unique_ptr<cTERow> SplitRow(int32_t first);
    // Moves the cells that start after offset into a new row.
    std::unique_ptr<cTERow> SplitRowByOffset(int32_t offset);
    // Inserts a cell at a cell start or at the row's end and renumbers the cells after it;
    // false, with the row unchanged, for any other offset.
    bool InsertCell(cTECell cell);
    // Adds delta to the Offset of the cells from index firstCell on.
    void AdjustOffsets(int32_t delta, int32_t firstCell);

    // Makes the row shaped: text draws it and places its cells.
    void SetShaped(std::shared_ptr<const cTEShapedText> text) { Shaped = std::move(text); }
    bool IsShaped() const { return Shaped != nullptr; }

    std::vector<cTECell> Cells;

private:
    // The caret's x before the cell at index (after the last cell for the count of cells).
    int32_t caretX(size_t index) const;

    std::shared_ptr<const cTEShapedText> Shaped;
};
