/*
 * Passes the text operations on to the buffer and turns the buffer's reports of change into a new
 * layout of the visible rows. An edit goes out through Buffer and comes back as TextInstalled or
 * TextReplaced, which choose the first row to show. They and the setters for font and wrapping end
 * in the four-argument Reset, which lays out the whole view. Layout.DisplayOffset ties these calls
 * together: a layout sets it, and the next change reads it to keep the view's place.
 */
#include "ui/editor/control/TextEditorModel.h"

#include "app/values/cFontStyle.h"
#include "common/Universals.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/iEditorSurface.h"

TextEditorModel::TextEditorModel(iEditorSurface& surface, TextBuffer& buffer)
    : Surface(surface), Buffer(buffer), Layout(surface), FontStyle(std::make_shared<cFontStyle>()) {
    FontStyle->SetToDefault();
    // Registered last: from here on the buffer may call this view, which needs its style and
    // layout ready.
    Buffer.AddView(*this);
}

TextEditorModel::~TextEditorModel() {
    // The buffer outlives the model and would otherwise go on reporting to a destroyed view.
    Buffer.RemoveView(*this);
}

int32_t TextEditorModel::GetTextByteSize() const {
    return Buffer.GetTextByteSize();
}

std::shared_ptr<osMemoryBlock> TextEditorModel::GetTextBlock(bool copy) {
    return Buffer.GetTextBlock(copy);
}

std::shared_ptr<osMemoryBlock> TextEditorModel::GetTextBlock(int32_t start, int32_t finish) {
    return Buffer.GetTextBlock(start, finish);
}

void TextEditorModel::SetTextBlock(std::shared_ptr<osMemoryBlock> block, bool copy,
                                   int32_t selStart, int32_t selFinish) {
    // A null block skips the copy and reaches the buffer as null. A block that yields no duplicate
    // is replaced by a new one, so a block given never turns into null on the way.
    if (copy && block) {
        std::shared_ptr<osMemoryBlock> duplicate;
        block->GetBytes(duplicate, 0, 0);
        block = duplicate ? duplicate : std::make_shared<osMemoryBlock>(0, false);
    }
    Buffer.SetTextBlock(std::move(block), selStart, selFinish);
}

std::shared_ptr<osMemoryBlock>
TextEditorModel::ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) {
    return Buffer.ExchangeTextBlock(std::move(block));
}

std::string TextEditorModel::GetText(int32_t start, int32_t finish) {
    return Buffer.GetText(start, finish);
}

void TextEditorModel::SetText(std::string_view text) {
    Buffer.SetText(text);
}

std::string TextEditorModel::GetSelectedText() {
    return Buffer.GetSelectedText();
}

void TextEditorModel::InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish,
                                      bool scroll, bool adjustSelection) {
    Buffer.InsertTextBlock(block, start, finish, scroll, adjustSelection);
}

void TextEditorModel::InsertText(std::string_view text, int32_t start, int32_t finish, bool scroll,
                                 bool adjustSelection) {
    Buffer.InsertText(text, start, finish, scroll, adjustSelection);
}

void TextEditorModel::CopySelectedText() {
    Buffer.CopySelectedText();
}

void TextEditorModel::ClearSelectedText() {
    Buffer.ClearSelectedText();
}

void TextEditorModel::CutSelectedText() {
    Buffer.CutSelectedText();
}

void TextEditorModel::PasteText() {
    Buffer.PasteText();
}

void TextEditorModel::TextInstalled(bool restored) {
    // Read before the Reset to 0, which overwrites it.
    const int32_t top = Layout.DisplayOffset;
    Reset(0, true, true, true);
    // Another state of the same text keeps the view's first row where the text still has it.
    if (restored && top > 0 && top <= GetTextByteSize())
        Reset(top, false, true, false);
}

// Compares the selection's finish after the change with the rows laid out before it. With the view
// at 300 and "zz" typed at 105, the finish is 107, so the row that holds 107 comes first. A finish
// beyond the last row brings up the row of formerStart; otherwise the first row keeps its exact
// offset. Here scroll only decides whether the column is shown.
void TextEditorModel::TextReplaced(int32_t, int32_t, int32_t, int32_t formerStart, bool scroll) {
    const int32_t finish = selFinish();
    if (finish < Layout.DisplayOffset)
        Reset(finish, false, true, scroll);
    else if (Layout.GetLastDisplayOffset(GetTextByteSize()) < finish)
        Reset(formerStart, false, true, scroll);
    else
        Reset(Layout.DisplayOffset, true, true, scroll);
}

void TextEditorModel::SetFontStyle(std::shared_ptr<cFontStyle> style) {
    FontStyle = std::move(style);
    // The style must not be null. The widths are renewed before Reset, which lays the rows out in
    // the new style.
    Layout.ResetWidthTable(*FontStyle);
    Reset(Layout.DisplayOffset, true, true, true);
}

void TextEditorModel::SetWrapText(bool wrap) {
    if (wrap == Layout.WrapText)
        return;
    // Set before Reset, which reads it to decide whether to scroll sideways.
    Layout.WrapText = wrap;
    ResetHScrollBar();
    HScroll = 0;
    Reset(Layout.DisplayOffset, true, true, true);
}

void TextEditorModel::GetSelection(int32_t& start, int32_t& finish) const {
    start = selStart();
    finish = selFinish();
}

void TextEditorModel::Reset() {
    Reset(Layout.DisplayOffset, true, true, true);
}

bool TextEditorModel::YieldTime(int32_t) {
    Universals::Yield();
    return true;
}

void TextEditorModel::Reset(int32_t offset, bool exact, bool redraw, bool showColumn) {
    Surface.ResetOffscreen();
    // Rows and DisplayOffset stay as they are, so the view's place is still known while the text
    // is out.
    if (!block()) {
        if (redraw)
            Surface.Refresh();
        return;
    }
    const int32_t size = GetTextByteSize();
    if (size == 0) {
        Layout.Rows.clear();
        Layout.DisplayOffset = 0;
        if (redraw)
            Surface.Refresh();
        // The bar's maximum goes to 0 too, not only its value.
        ResetVScrollBar();
        UpdateHScrollBar();
        return;
    }
    if (offset < 0)
        offset = 0;
    // In a text of 30 bytes, offset 40 becomes 30 and exact is dropped, so the view opens on the
    // row that holds the end.
    if (offset >= size) {
        offset = size;
        exact = false;
    }
    // With three lines of ten bytes, offset 25 gives a first row at 20, or at 25 when exact.
    Layout.ResetLayout(*block(), *FontStyle, offset, exact);
    Surface.Redraw(redraw);
    if (showColumn && !Layout.WrapText)
        ScrollIntoViewH(offset);
    ResetVScrollBar();
    UpdateHScrollBar();
}

bool TextEditorModel::OffsetToPoint(int32_t offset, int32_t& x, int32_t& y) const {
    x = 0;
    y = 0;
    if (Layout.Rows.empty())
        return true;
    // The row the caret is drawn on is the one Home and End act on; an offset past the rows
    // stands after the last row's cells.
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row)
        row = Layout.GetLastRow();
    // The rows share one height, so the index alone gives y.
    y = rowIndex(row) * Layout.GetRowHeight();
    x = row->GetOffsetFinishX(offset);
    if (x < 0)
        x = row->GetCellsWidth();
    return true;
}

// Compares addresses, not contents: a row from an earlier layout is not found.
int32_t TextEditorModel::rowIndex(const cTERow* row) const {
    for (size_t i = 0; i < Layout.Rows.size(); ++i)
        if (Layout.Rows[i].get() == row)
            return int32_t(i);
    return -1;
}

void TextEditorModel::layoutOneRow(int32_t start, bool atTop) {
    // Needs a block. The lock runs to the end of the text because the row's end is known only once
    // it is laid out, and it must outlive text, which points into it.
    BlockReadLock lock(*block(), start, GetTextByteSize());
    const std::string_view text = lock.text();
    Layout.CurrentRow = std::make_unique<cTERow>();
    Layout.AppendRow(reinterpret_cast<const uint8_t*>(text.data()), start, int32_t(text.size()), 0,
                     Layout.GetMaxLineWidth(), atTop);
    Layout.CurrentRow.reset();
}

void TextEditorModel::cursorClear() {
    Surface.CursorDraw(false);
}
