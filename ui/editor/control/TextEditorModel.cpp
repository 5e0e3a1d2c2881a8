#include "ui/editor/control/TextEditorModel.h"

#include "app/values/cFontStyle.h"
#include "common/ClipboardFunctions.h"
#include "common/Universals.h"
#include "common/Utf8Text.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/control/EditorOffsets.h"
#include "ui/editor/control/iEditorSurface.h"

namespace {

constexpr size_t kLongestLineBreak = 2; // characters

} // namespace

TextEditorModel::TextEditorModel(iEditorSurface& surface)
    : Surface(surface), Layout(surface), FontStyle(std::make_shared<cFontStyle>()),
      TextBlock(std::make_shared<osMemoryBlock>(0, false)) {
    FontStyle->SetToDefault();
}

int32_t TextEditorModel::GetTextByteSize() const {
    return TextBlock ? TextBlock->GetSize() : 0;
}

std::shared_ptr<osMemoryBlock> TextEditorModel::GetTextBlock(bool copy) {
    if (!TextBlock || !copy)
        return TextBlock;
    std::shared_ptr<osMemoryBlock> duplicate;
    TextBlock->GetBytes(duplicate, 0, 0);
    return duplicate ? duplicate : std::make_shared<osMemoryBlock>(0, false);
}

std::shared_ptr<osMemoryBlock> TextEditorModel::GetTextBlock(int32_t start, int32_t finish) {
    if (GetTextByteSize() == 0)
        return nullptr;
    normalize(*TextBlock, start, finish);
    if (finish <= start)
        return nullptr;
    std::shared_ptr<osMemoryBlock> range;
    TextBlock->GetBytes(range, start, finish - start);
    return range;
}

void TextEditorModel::SetTextBlock(std::shared_ptr<osMemoryBlock> block, bool copy,
                                   int32_t selStart, int32_t selFinish) {
    if (copy && block) {
        std::shared_ptr<osMemoryBlock> duplicate;
        block->GetBytes(duplicate, 0, 0);
        block = duplicate ? duplicate : std::make_shared<osMemoryBlock>(0, false);
    }
    if (block) {
        if (selStart >= 0 && selFinish >= 0) {
            normalize(*block, selStart, selFinish);
        } else {
            selStart = selFinish = 0;
        }
        SelStart = selStart;
        SelFinish = selFinish;
    }
    TextBlock = std::move(block);
    // Another text ends the run of keys: the next key starts a new history point.
    LastKeyStart = LastKeyFinish = -1;
    LastAction = 0;
    Reset(0, true, true, true);
}

void TextEditorModel::RestoreTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                                       int32_t selFinish) {
    const int32_t top = Layout.DisplayOffset;
    if (selStart < 0 || selFinish < 0) {
        selStart = SelStart;
        selFinish = SelFinish;
    }
    const int32_t size = block ? block->GetSize() : 0;
    if (selFinish > size)
        selStart = selFinish = 0;
    SetTextBlock(std::move(block), false, selStart, selFinish);
    if (top > 0 && top <= size)
        Reset(top, false, true, false);
}

std::shared_ptr<osMemoryBlock>
TextEditorModel::ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) {
    std::shared_ptr<osMemoryBlock> old = TextBlock;
    SetTextBlock(std::move(block), false, -1, -1);
    return old;
}

std::string TextEditorModel::GetText(int32_t start, int32_t finish) {
    if (GetTextByteSize() == 0)
        return {};
    normalize(*TextBlock, start, finish);
    if (finish - start <= 0)
        return {};
    return TextBlock->GetText(start, finish - start);
}

void TextEditorModel::SetText(std::string_view text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()), false);
    block->PutText(text, 0);
    SetTextBlock(std::move(block), false, -1, -1);
}

std::string TextEditorModel::GetSelectedText() {
    if (!TextBlock || SelFinish <= SelStart)
        return {};
    return GetText(SelStart, SelFinish);
}

void TextEditorModel::InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish,
                                      bool scroll, bool adjustSelection) {
    if (start == -1 || finish == -1)
        GetSelection(start, finish);
    if (!TextBlock || SelFinish < SelStart)
        return;
    requireFreeBlock();
    normalize(*TextBlock, start, finish);
    const int32_t inserted = block.GetSize();
    editBlock(start, finish, inserted, [&] { TextBlock->InsertBytes(block, start, finish); });
    // Without adjustSelection no start is remembered; the text's first byte stands in for it.
    int32_t formerStart = 0;
    if (adjustSelection) {
        formerStart = SelStart;
        AdjustSelection(start, finish, inserted - (finish - start));
    }
    if (SelFinish < Layout.DisplayOffset)
        Reset(SelFinish, false, true, scroll);
    else if (Layout.GetLastDisplayOffset(GetTextByteSize()) < SelFinish)
        Reset(formerStart, false, true, scroll);
    else
        Reset(Layout.DisplayOffset, true, true, scroll);
}

void TextEditorModel::InsertText(std::string_view text, int32_t start, int32_t finish, bool scroll,
                                 bool adjustSelection) {
    osMemoryBlock block(int32_t(text.size()), false);
    block.PutText(text, 0);
    InsertTextBlock(block, start, finish, scroll, adjustSelection);
}

void TextEditorModel::CopySelectedText() {
    if (!TextBlock || SelStart >= SelFinish)
        return;
    ClipboardFunctions::SetClipboardText(GetText(SelStart, SelFinish), true);
}

void TextEditorModel::ClearSelectedText() {
    if (!TextBlock || SelStart >= SelFinish)
        return;
    requireFreeBlock();
    editBlock(SelStart, SelFinish, 0, [this] { TextBlock->InsertText({}, SelStart, SelFinish); });
    SelFinish = SelStart;
    if (SelStart < Layout.DisplayOffset ||
        Layout.GetLastDisplayOffset(GetTextByteSize()) < SelStart)
        Reset(SelStart, false, true, true);
    else
        Reset(Layout.DisplayOffset, true, true, true);
}

void TextEditorModel::CutSelectedText() {
    CopySelectedText();
    ClearSelectedText();
}

void TextEditorModel::PasteText() {
    if (!TextBlock || SelFinish < SelStart || !UniversalsDesk::ClipboardHasText())
        return;
    const std::string text = ClipboardFunctions::GetClipboardText(false);
    if (!text.empty())
        InsertText(text, -1, -1, true, true);
}

void TextEditorModel::SetFontStyle(std::shared_ptr<cFontStyle> style) {
    FontStyle = std::move(style);
    Layout.ResetWidthTable(*FontStyle);
    Reset(Layout.DisplayOffset, true, true, true);
}

void TextEditorModel::SetLineBreak(std::string lineBreak) {
    if (Utf8Text::Split(lineBreak).size() <= kLongestLineBreak)
        LineBreak = std::move(lineBreak);
}

void TextEditorModel::SetWrapText(bool wrap) {
    if (wrap == Layout.WrapText)
        return;
    Layout.WrapText = wrap;
    ResetHScrollBar();
    HScroll = 0;
    Reset(Layout.DisplayOffset, true, true, true);
}

void TextEditorModel::GetSelection(int32_t& start, int32_t& finish) const {
    start = SelStart;
    finish = SelFinish;
}

bool TextEditorModel::OffsetInSelection(int32_t offset) const {
    return SelStart < SelFinish && SelStart <= offset && offset < SelFinish;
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
    if (!TextBlock) {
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
    if (offset >= size) {
        offset = size;
        exact = false;
    }
    Layout.ResetLayout(*TextBlock, *FontStyle, offset, exact);
    Surface.Redraw(redraw);
    if (showColumn && !Layout.WrapText)
        ScrollIntoViewH(offset);
    ResetVScrollBar();
    UpdateHScrollBar();
}

void TextEditorModel::AdjustSelection(int32_t start, int32_t finish, int32_t delta) {
    if (SelFinish < start)
        return;
    if (finish <= SelStart) {
        SelStart += delta;
        SelFinish += delta;
        return;
    }
    SelStart = std::min(SelStart, start);
    SelFinish = std::max(SelFinish, finish) + delta;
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
    y = rowIndex(row) * Layout.GetRowHeight();
    x = row->GetOffsetFinishX(offset);
    if (x < 0)
        x = row->GetCellsWidth();
    return true;
}

int32_t TextEditorModel::rowIndex(const cTERow* row) const {
    for (size_t i = 0; i < Layout.Rows.size(); ++i)
        if (Layout.Rows[i].get() == row)
            return int32_t(i);
    return -1;
}

void TextEditorModel::layoutOneRow(int32_t start, bool atTop) {
    BlockReadLock lock(*TextBlock);
    const std::string_view text = lock.text();
    Layout.CurrentRow = std::make_unique<cTERow>();
    Layout.AppendRow(reinterpret_cast<const uint8_t*>(text.data()), start, int32_t(text.size()), 0,
                     Layout.GetMaxLineWidth(), atTop);
    Layout.CurrentRow.reset();
}

void TextEditorModel::cursorClear() {
    Surface.CursorDraw(false);
}

void TextEditorModel::editBlock(int32_t start, int32_t finish, int32_t length,
                                const std::function<void()>& change) {
    if (Gate)
        Gate(*TextBlock, start, finish, length, change);
    else
        change();
}

void TextEditorModel::requireFreeBlock() const {
    if (!TextBlock->IsFree())
        throw RuntimeException(2, "Block is not free.");
}

void TextEditorModel::normalize(osMemoryBlock& text, int32_t& start, int32_t& finish) {
    BlockReadLock lock(text);
    EditorOffsets::Normalize(lock.text(), start, finish);
}
