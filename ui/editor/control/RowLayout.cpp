/*
 * Turns the bytes of a text block into wrapped rows of drawable cells and answers caret questions
 * from them. ResetLayout readies the width table, row height and display offset, then LayoutText
 * calls AppendRow row by row; the line library calls back for widths and cells, and each cell
 * lands in CurrentRow. Cells made past a line's end stay in CurrentRow and open the next row, so
 * CurrentRow links one AppendRow call to the next. Rows are then merged, pictured and shaped as
 * they need, and the caret queries read Rows, so their answers hold for the last layout.
 */
#include "ui/editor/control/RowLayout.h"

#include "core/text/BlockLock.h"
#include "hatchway.h"
#include "linefold.h"
#include "ui/editor/control/RowClusters.h"
#include "ui/editor/control/RowText.h"
#include "ui/editor/control/iEditorSurface.h"
#include "ui/editor/model/EditorOffsets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kCR = 13;
constexpr int32_t kReplacement = 0xFFFD;

// The pointer owns nothing: it is good only while the lock that gave the view is held.
const uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

} // namespace

// The context is the address that AppendRow or FindLineOffset took of this object, so it must come
// back as exactly a RowLayout.
int32_t RowLayout::widthCallback(intptr_t context, int32_t code) {
    return static_cast<RowLayout*>(MemoryAddressToObjectKW(context))->GetCharWidth(code);
}

void RowLayout::cellCallback(intptr_t context, int32_t code, int32_t width, int32_t offset,
                             int32_t length) {
    static_cast<RowLayout*>(MemoryAddressToObjectKW(context))
        ->AppendChar(code, width, offset, length);
}

void RowLayout::ResetLayout(osMemoryBlock& text, const cFontStyle& style, int32_t offset,
                            bool exact) {
    Rows.clear();
    // Only a missing table is measured here, so a changed style has no effect until the table is
    // emptied or ResetWidthTable is called.
    if (!WidthTable)
        ResetWidthTable(style);
    // Pictures are rendered at RowHeight, so it is set before any cell is built.
    RowHeight = GetRowHeight();
    DisplayOffset = exact ? offset : GetLineOffset(text, offset);
    LayoutText(text);
}

void RowLayout::LayoutText(osMemoryBlock& text) {
    const int32_t rowCount = GetMaxDisplayRows();
    const int32_t width = GetMaxLineWidth();
    // The rows read on from their first offset only.
    BlockReadLock lock(text, DisplayOffset, text.GetSize());
    // Offsets count from the start of the whole text, not of the locked window, so the size serves
    // as the end offset.
    const int32_t size = int32_t(lock.text().size());
    CurrentRow = std::make_unique<cTERow>();
    int32_t x = 0;
    int32_t start = DisplayOffset;
    // The last row is the empty one at the text's end, where a caret after a final line break
    // stands.
    for (int32_t row = 0; row < rowCount && size > 0; ++row) {
        const int32_t rowStart = start;
        start = AppendRow(bytesOf(lock.text()), start, size, x, width, false);
        // Cells carried past the row's end begin the next row; their width is its starting x.
        x = CurrentRow->GetCellsWidth();
        // The test uses the offset from before the call, so one more row is added once start has
        // reached the end: the carried cells if there are some, otherwise the empty row. For "abc"
        // the calls start at 0 and 3, and the second adds the empty row.
        if (rowStart >= size)
            break;
    }
    CurrentRow.reset();
}

int32_t RowLayout::AppendRow(const uint8_t* text, int32_t start, int32_t end, int32_t x,
                             int32_t maxWidth, bool atTop) {
    if (!CurrentRow->Cells.empty() && CurrentRow->Cells.back().Code == kCR) {
        Rows.push_back(std::move(CurrentRow));
        CurrentRow = std::make_unique<cTERow>();
    }
    const intptr_t context = GetObjectMemoryAddressKW(this);
    int32_t lineEnd = start;
    int32_t lastLength = 0;
    // Each character laid out reaches CurrentRow through cellCallback during this call, so
    // CurrentRow must be set, and x must be the width of the cells it already holds.
    cLayoutLine(text, start, end, x, maxWidth, context, widthCallback, WidthTable->data(),
                cellCallback, &lineEnd, &lastLength);
    // Carried cells already wider than the line (an area narrower than one character): the
    // library ends the line one past start without laying anything out. The carried cells make
    // the row by themselves and the next row starts at start, so no character is skipped.
    const bool carriedOverflow = x > maxWidth && start < end;
    cTERow& row = *CurrentRow;
    // The reference survives the moves below, because moving the pointer leaves the row where it
    // is. Finishing waits until after any split, which goes by the offsets of cells that merging
    // would join.
    const auto finish = [&] { FinishRow(row); };
    if (atTop)
        Rows.insert(Rows.begin(), std::move(CurrentRow));
    else
        Rows.push_back(std::move(CurrentRow));
    if (carriedOverflow) {
        CurrentRow = std::make_unique<cTERow>();
        finish();
        return start;
    }
    // Cells laid out past the line's end are carried into the next row, which goes on after
    // them.
    if (lineEnd < row.GetLastOffset()) {
        // The finish is read before the split shortens the row. With letters 10 wide on a line of
        // 96, "aaaa bbbbbbb" ends its line at the space, offset 4, while cells up to offset 9
        // exist; cells 5 to 9 are carried and 10 is returned, so the next call starts there with x
        // at 50.
        const int32_t next = row.GetLastFinish();
        CurrentRow = row.SplitRowByOffset(lineEnd);
        finish();
        return next;
    }
    CurrentRow = std::make_unique<cTERow>();
    finish();
    // lineEnd is the offset of the line's last character, so that character's length is added to
    // get past it.
    return lineEnd + lastLength;
}

void RowLayout::AppendChar(int32_t code, int32_t width, int32_t offset, int32_t length) {
    CurrentRow->Cells.push_back(BuildCharCell(code, width, offset, length));
}

cTECell RowLayout::BuildCharCell(int32_t code, int32_t width, int32_t offset, int32_t length) {
    cTECell cell = RowText::CellOf(code, width, offset, length);
    // An ill-formed byte shows as the replacement character.
    const int32_t shown = RowClusters::IsIllFormed(cell) ? kReplacement : code;
    // Cells without width, such as line breaks, keep null pictures. The key is the shown code, so
    // ill-formed bytes all share the picture of the replacement character.
    if (width > 0) {
        auto cached = CharImages.find(shown);
        if (cached == CharImages.end())
            cached =
                CharImages.emplace(shown, Surface.RenderCell(cell.Char, shown, width, RowHeight))
                    .first;
        cell.Image = cached->second.Image;
        cell.SelectImage = cached->second.SelectImage;
    }
    return cell;
}

// Merging is tried only when a character in the row may join, and clusters are pictured only when
// something did. Shaping comes last, so that it sees the final cells and widths.
void RowLayout::FinishRow(cTERow& row) {
    const RowText::Needs needs = RowText::NeedsOf(row.Cells);
    if (needs.Joining && RowClusters::Merge(row.Cells))
        for (cTECell& cell : row.Cells)
            if (RowClusters::IsCluster(cell))
                pictureCluster(cell);
    if (needs.Shaping)
        Surface.ShapeRow(row);
}

// A cluster is measured as one string, since its width need not be the sum of its characters'
// widths. The wrap was already decided from the single widths, so this can change how wide the row
// is but not where it ends.
void RowLayout::pictureCluster(cTECell& cell) {
    auto cached = ClusterPictures.find(cell.Char);
    if (cached == ClusterPictures.end()) {
        ClusterPicture picture;
        picture.Width = Surface.StringWidth(cell.Char);
        picture.Images = Surface.RenderCell(cell.Char, cell.Code, picture.Width, RowHeight);
        cached = ClusterPictures.emplace(cell.Char, std::move(picture)).first;
    }
    cell.Width = cached->second.Width;
    cell.Image = cached->second.Images.Image;
    cell.SelectImage = cached->second.Images.SelectImage;
}

int32_t RowLayout::measure(int32_t code) {
    return RowText::CharWidth(code,
                              [this](std::string_view text) { return Surface.StringWidth(text); });
}

int32_t RowLayout::GetCharWidth(int32_t code) {
    auto cached = CharWidths.find(code);
    if (cached != CharWidths.end())
        return cached->second;
    const int32_t width = measure(code);
    CharWidths.emplace(code, width);
    return width;
}

void RowLayout::ResetWidthTable(const cFontStyle& style) {
    // The font comes first because measure asks the surface. The loop calls measure and not
    // GetCharWidth, which could answer from the previous font's cache.
    Surface.UseFont(style);
    std::array<int32_t, 128> table;
    for (int32_t code = 0; code < int32_t(table.size()); ++code)
        table[size_t(code)] = measure(code);
    WidthTable = table;
    CharImages.clear();
    CharWidths.clear();
    ClusterPictures.clear();
}

int32_t RowLayout::GetLineOffset(osMemoryBlock& text, int32_t offset) {
    int32_t start = 0;
    // Offsets up to BackSearch are wrapped from the text's start; only later ones need the search
    // for a nearer start.
    if (offset > 0 && offset - BackSearch > 0) {
        start = FindPrevBreak(text, GetAnchorOffset(offset), offset);
        // Without a break the search stops at the anchor, which may fall inside a character;
        // a row never starts there.
        start = EditorOffsets::CharacterStart(text, start);
    }
    return FindLineOffset(text, start, offset, GetMaxLineWidth());
}

int32_t RowLayout::GetAnchorOffset(int32_t offset) const {
    if (offset <= 0)
        return 0;
    if (BackSearch <= 0)
        return offset;
    int32_t q = offset / BackSearch;
    // With a spacing of 16000, offset 32000 gives q = 2 and no remainder, so q drops to 1 and the
    // anchor is 16000. An anchor equal to the offset would make FindPrevBreak return the offset at
    // once, as if a row began there.
    if (offset % BackSearch == 0)
        --q;
    return q <= 0 ? 0 : q * BackSearch;
}

int32_t RowLayout::FindPrevBreak(osMemoryBlock& text, int32_t lower, int32_t position) {
    const int32_t size = text.GetSize();
    if (size <= 0)
        return 0;
    // A position past the end is read as the last byte, so the window locked below stays within
    // the text.
    position = std::min(position, size - 1);
    if (position <= lower)
        return position;
    BlockReadLock lock(text, lower, position + 1);
    return cFindPrevBreak(bytesOf(lock.text()), lower, position, size);
}

int32_t RowLayout::FindLineOffset(osMemoryBlock& text, int32_t start, int32_t target,
                                  int32_t maxWidth) {
    BlockReadLock lock(text, start, text.GetSize());
    // The callback and table are those AppendRow uses, and GetLineOffset passes the same width, so
    // the rows counted here break where the drawn ones do.
    return cFindLineOffset(bytesOf(lock.text()), start, target, int32_t(lock.text().size()),
                           maxWidth, GetObjectMemoryAddressKW(this), widthCallback,
                           WidthTable->data());
}

// Without wrapping a row still breaks, at the fixed width: 2000 less two cushions of 2 is 1996.
int32_t RowLayout::GetMaxLineWidth() const {
    return (WrapText ? Surface.GetWidth() : GetNoWrapWidth()) - 2 * HCushion;
}

// Dividing as double keeps the fraction, so a partly visible row counts: 35 over 10 gives 4 rows.
int32_t RowLayout::GetMaxDisplayRows() const {
    return int32_t(std::ceil(double(Surface.GetHeight()) / double(GetRowHeight())));
}

int32_t RowLayout::GetRowHeight() const {
    return Surface.TextHeight() + 1;
}

int32_t RowLayout::GetRowsHeight() const {
    return GetMaxDisplayRows() * GetRowHeight() + 2 * VCushion;
}

cTERow* RowLayout::GetLastRow() const {
    return Rows.empty() ? nullptr : Rows.back().get();
}

cTERow* RowLayout::GetLastRowWithCells() const {
    for (auto row = Rows.rbegin(); row != Rows.rend(); ++row)
        if (!(*row)->Cells.empty())
            return row->get();
    return nullptr;
}

void RowLayout::DeleteLastRow() {
    if (Rows.size() >= 2)
        Rows.pop_back();
}

void RowLayout::GetRowsRange(int32_t& first, int32_t& last) const {
    if (Rows.empty()) {
        first = 0;
        last = 0;
        return;
    }
    first = Rows.front()->GetFirstOffset();
    if (const cTERow* row = GetLastRowWithCells())
        last = row->GetLastFinish();
}

cTERow* RowLayout::FindRowWithOffset(int32_t offset, bool useFinish, bool cursorTop,
                                     int32_t textSize) const {
    // At a wrap one offset is both the finish of a row and the start of the next. Rows are tried
    // from the top, so accepting a finish picks the upper one: with rows "abcdefghi" and "jkl",
    // offset 9 gives the first when both flags are set and the second otherwise.
    const bool withFinish = useFinish && cursorTop;
    for (const auto& row : Rows)
        if (withFinish ? row->HasOffsetOrFinish(offset) : row->HasOffset(offset))
            return row.get();
    if (offset != textSize)
        return nullptr;
    // The caret at the text's end stands on the empty last row only after a final line break.
    cTERow* last = GetLastRowWithCells();
    if (useFinish && last && last->GetLastFinish() == textSize && !last->EndsWithLineBreak())
        return last;
    return GetLastRow();
}

const cTECell* RowLayout::cellHolding(int32_t offset) const {
    for (const auto& row : Rows) {
        // An empty row answers 0 as its first offset, so it is skipped before its offsets are
        // compared.
        if (row->Cells.empty() || offset < row->GetFirstOffset() || offset >= row->GetLastFinish())
            continue;
        // Finds the first cell that starts beyond offset. It is never the row's first cell, whose
        // start is not above offset, so stepping back one is valid. The cells must be sorted by
        // offset: with cells at 0 and 2, offset 1 gives the one at 0.
        const auto after =
            std::upper_bound(row->Cells.begin(), row->Cells.end(), offset,
                             [](int32_t at, const cTECell& cell) { return at < cell.Offset; });
        return &*(after - 1);
    }
    return nullptr;
}

int32_t RowLayout::CellStart(int32_t offset) const {
    const cTECell* cell = cellHolding(offset);
    return cell ? cell->Offset : offset;
}

// For a two-byte character at 0, offset 1 moves on to 2, while offset 0 stays where it is.
int32_t RowLayout::CellFinish(int32_t offset) const {
    const cTECell* cell = cellHolding(offset);
    return cell && cell->Offset != offset ? cell->GetFinish() : offset;
}

int32_t RowLayout::GetLastDisplayOffset(int32_t textSize) const {
    const cTERow* row = textSize > 0 ? GetLastRowWithCells() : nullptr;
    return row ? row->GetLastOffset() : 0;
}

int32_t RowLayout::GetLastDisplayFinish(int32_t textSize) const {
    const cTERow* row = textSize > 0 ? GetLastRowWithCells() : nullptr;
    return row ? row->GetLastFinish() : 0;
}

int32_t RowLayout::GetRowHome(int32_t offset, bool cursorTop, int32_t textSize) const {
    const cTERow* row = FindRowWithOffset(offset, true, cursorTop, textSize);
    // The empty row after a final line break starts at the text's end.
    return !row ? 0 : row->Cells.empty() ? offset : row->GetFirstOffset();
}

// An offset on no visible row comes back unchanged, whereas GetRowHome answers 0 for it.
int32_t RowLayout::GetRowEnd(int32_t offset, bool cursorTop, int32_t textSize) const {
    const cTERow* row = FindRowWithOffset(offset, true, cursorTop, textSize);
    return row ? row->GetLastFinish() : offset;
}
