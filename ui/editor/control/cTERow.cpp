/*
 * Converts between text offsets, cell indices and x positions within one row, and also draws,
 * splits and extends it. Lookups walk Cells from the front and rely on ascending offsets. On a
 * shaped row, positions and drawing come from Shaped while offsets still come from Cells, so an
 * index must mean the same cell in both. The editing methods change Cells alone, and the typing
 * code therefore lays a shaped row out anew instead of inserting into it.
 */
#include "ui/editor/control/cTERow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>

int32_t cTERow::GetCellsWidth() const {
    int32_t width = 0;
    for (const cTECell& cell : Cells)
        width += cell.Width;
    return width;
}

int32_t cTERow::GetFirstOffset() const {
    return Cells.empty() ? 0 : Cells.front().Offset;
}

int32_t cTERow::GetLastOffset() const {
    return Cells.empty() ? 0 : Cells.back().Offset;
}

int32_t cTERow::GetLastFinish() const {
    return Cells.empty() ? 0 : Cells.back().GetFinish();
}

void cTERow::GetOffsets(int32_t& first, int32_t& last) const {
    first = GetFirstOffset();
    // The -1 puts last below first, which sets a row without cells apart from one that starts at
    // 0.
    last = Cells.empty() ? -1 : GetLastFinish();
}

bool cTERow::HasOffsetOrFinish(int32_t offset) const {
    return HasOffset(offset) ||
           (!EndsWithLineBreak() && !Cells.empty() && offset == GetLastFinish());
}

bool cTERow::EndsWithLineBreak() const {
    return !Cells.empty() && (Cells.back().Code == '\r' || Cells.back().Code == '\n');
}

// Only exact starts match: with cells at 0 and 3, offset 1 gives -1.
int32_t cTERow::FindCellByOffset(int32_t offset) const {
    for (size_t i = 0; i < Cells.size(); ++i)
        if (Cells[i].Offset == offset)
            return int32_t(i);
    return -1;
}

int32_t cTERow::GetColumnOffset(int32_t column) const {
    if (column < 0)
        throw std::out_of_range("cTERow::GetColumnOffset: negative column");
    if (Cells.empty())
        return 0;
    return Cells[std::min(size_t(column), Cells.size() - 1)].Offset;
}

// index may equal the count of cells, which gives the place after the last one. Summing widths
// holds only for cells drawn in text order, hence the separate answer for a shaped row.
int32_t cTERow::caretX(size_t index) const {
    if (Shaped)
        return Shaped->CaretX(index);
    int32_t x = 0;
    for (size_t i = 0; i < index; ++i)
        x += Cells[i].Width;
    return x;
}

int32_t cTERow::GetOffsetX(int32_t offset) const {
    // An offset inside a cell resolves to the next cell: with cells at 0, 3 and 4, offset 1 gives
    // the left edge of the cell at 3.
    for (size_t i = 0; i < Cells.size(); ++i)
        if (Cells[i].Offset >= offset)
            return caretX(i);
    return -1;
}

int32_t cTERow::GetOffsetFinishX(int32_t offset) const {
    const int32_t x = GetOffsetX(offset);
    // No cell starts at the row's finish, so GetOffsetX reports -1 there and the end needs its own
    // case.
    if (x < 0 && !Cells.empty() && offset == GetLastFinish())
        return caretX(Cells.size());
    return x;
}

std::optional<int32_t> cTERow::VisualNeighbour(int32_t offset, bool right) const {
    if (!Shaped || Cells.empty())
        return std::nullopt;
    const int32_t column = FindCellByOffset(offset);
    // Column -1 is accepted only for the row's finish, which is then passed on as index
    // Cells.size(). After a closing line break that place is refused here as a start and below as
    // a result.
    if (column < 0 && (offset != GetLastFinish() || EndsWithLineBreak()))
        return std::nullopt;
    const std::optional<size_t> next =
        Shaped->VisualNeighbour(column < 0 ? Cells.size() : size_t(column), right);
    if (!next || (*next == Cells.size() && EndsWithLineBreak()))
        return std::nullopt;
    return *next == Cells.size() ? GetLastFinish() : Cells[*next].Offset;
}

int32_t cTERow::FindNearestOffset(int32_t x) const {
    if (Cells.empty())
        return 0;
    if (Shaped) {
        // The cell under x, else the nearest one; then the nearer of its two caret places, the
        // leading edge (before it) and the trailing edge (after it), whichever side they are on.
        size_t hit = 0;
        int32_t distance = INT32_MAX;
        for (size_t i = 0; i < Cells.size(); ++i) {
            const auto [left, right] = Shaped->Span(i);
            // The right edge is exclusive, so x == right already counts as distance 1. On equal
            // distances the earlier cell in text order is kept.
            const int32_t d = x < left ? left - x : x >= right ? x - right + 1 : 0;
            if (d < distance) {
                distance = d;
                hit = i;
            }
        }
        const auto [left, right] = Shaped->Span(hit);
        const int32_t leading = Shaped->CaretX(hit);
        // A caret place on the left edge means the cell reads left to right, so its trailing edge
        // is the right one; otherwise the two are swapped.
        const int32_t trailing = leading == left ? right : left;
        const cTECell& cell = Cells[hit];
        return std::abs(x - leading) <= std::abs(x - trailing) ? cell.Offset : cell.GetFinish();
    }
    int32_t right = 0;
    const cTECell* hit = &Cells.back();
    for (const cTECell& cell : Cells) {
        right += cell.Width;
        if (x < right) {
            hit = &cell;
            break;
        }
    }
    // When no cell stopped the walk, right is the full width and the last cell is taken.
    const int32_t mid = right - hit->Width / 2;
    // With widths 10 and 9, x = 15 stops at the second cell: right is 19 and mid is 19 - 4 = 15,
    // so the place before the cell is taken, while x = 16 gives the one after it.
    return x > mid ? hit->GetFinish() : hit->Offset;
}

// A miss gives nullptr, with no fallback to the nearest cell. The shaped branch checks both edges
// because its cells need not run from left to right.
const cTECell* cTERow::FindNearestCell(int32_t x) const {
    if (Shaped) {
        for (size_t i = 0; i < Cells.size(); ++i)
            if (const auto [left, right] = Shaped->Span(i); left <= x && x < right)
                return &Cells[i];
        return nullptr;
    }
    int32_t right = 0;
    for (const cTECell& cell : Cells) {
        right += cell.Width;
        if (x < right)
            return &cell;
    }
    return nullptr;
}

void cTERow::Draw(const SelectedRange& selection, QPainter& g, int32_t x, int32_t y) const {
    if (Shaped) {
        // The selection is one range, so its cells are one run of indices.
        int32_t first = 0;
        while (size_t(first) < Cells.size() && !selection.Contains(Cells[size_t(first)].Offset))
            ++first;
        // last ends one past the run; first == last means that no cell is selected.
        int32_t last = first;
        while (size_t(last) < Cells.size() && selection.Contains(Cells[size_t(last)].Offset))
            ++last;
        Shaped->Draw(g, x, y, first, last);
        return;
    }
    for (const cTECell& cell : Cells) {
        cell.Draw(selection, g, x, y);
        x += cell.Width;
    }
}

// An index at or past the end is allowed and gives a new row without cells, never nullptr.
std::unique_ptr<cTERow> cTERow::SplitRow(int32_t first) {
    if (first < 0)
        throw std::out_of_range("cTERow::SplitRow: negative index");
    auto moved = std::make_unique<cTERow>();
    if (size_t(first) < Cells.size()) {
        moved->Cells.assign(std::make_move_iterator(Cells.begin() + first),
                            std::make_move_iterator(Cells.end()));
        Cells.erase(Cells.begin() + first, Cells.end());
    }
    return moved;
}

std::unique_ptr<cTERow> cTERow::SplitRowByOffset(int32_t offset) {
    auto moved = std::make_unique<cTERow>();
    std::vector<cTECell> kept;
    // The cell starting at offset itself stays: with cells at 0, 1 and 2, offset 1 moves only the
    // last. One pass keeps both rows in text order.
    for (cTECell& cell : Cells)
        (cell.Offset > offset ? moved->Cells : kept).push_back(std::move(cell));
    Cells = std::move(kept);
    return moved;
}

bool cTERow::InsertCell(cTECell cell) {
    // At the end nothing follows that needs renumbering. A row without cells takes the new one at
    // whatever offset it carries.
    if (Cells.empty() || cell.Offset == GetLastFinish()) {
        Cells.push_back(std::move(cell));
        return true;
    }
    const int32_t t = FindCellByOffset(cell.Offset);
    // TypeCharacterFast falls back to a fresh layout on false, so nothing may have changed by this
    // point.
    if (t < 0)
        return false;
    // Later cells are numbered on from the new cell's finish: inserting length 2 at 5 before
    // one-byte cells at 5 and 6 gives 5, 7 and 8. The caller then shifts only the rows below.
    int32_t next = cell.GetFinish();
    Cells.insert(Cells.begin() + t, std::move(cell));
    for (size_t i = size_t(t) + 1; i < Cells.size(); ++i) {
        Cells[i].Offset = next;
        next += Cells[i].Length;
    }
    return true;
}

// A negative firstCell counts as 0. Shifting the whole row keeps its cells adjoining; starting
// later opens a gap or an overlap of delta.
void cTERow::AdjustOffsets(int32_t delta, int32_t firstCell) {
    for (size_t i = std::max(firstCell, 0); i < Cells.size(); ++i)
        Cells[i].Offset += delta;
}
