/*
 * Keeps a text block, its selection and its revision in step and reports each change to the views.
 * The Insert and clipboard edits run through insert, which checks the block, normalizes the range,
 * lets edit make the change and then moves the selection. Replace goes straight to edit with the
 * range as given. Whole blocks come in through install. Views are told last, so they can read the
 * new state from the buffer.
 */
#include "ui/editor/model/TextBuffer.h"

#include "common/ClipboardFunctions.h"
#include "common/Universals.h"
#include "common/Utf8Text.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/model/EditorOffsets.h"

#include <algorithm>

namespace {

constexpr size_t kLongestLineBreak = 2; // characters

// Clamps, orders and moves start and finish to character starts of text.
void normalize(osMemoryBlock& text, int32_t& start, int32_t& finish) {
    EditorOffsets::Normalize(text, start, finish);
}

} // namespace

TextBuffer::TextBuffer() : TextBlock(std::make_shared<osMemoryBlock>(0, false)) {}

void TextBuffer::SetEditGate(EditGate edit, osMemoryBlock::MoveGate move) {
    Gate = edit;
    Mover = move;
    // Reaches the block held now; install passes Mover on to later ones.
    if (TextBlock)
        TextBlock->SetMoveGate(Mover);
}

int32_t TextBuffer::GetTextByteSize() const {
    return TextBlock ? TextBlock->GetSize() : 0;
}

std::shared_ptr<osMemoryBlock> TextBuffer::GetTextBlock(bool copy) {
    if (!TextBlock || !copy)
        return TextBlock;
    std::shared_ptr<osMemoryBlock> duplicate;
    // A start and length of 0 ask for the whole block.
    TextBlock->GetBytes(duplicate, 0, 0);
    return duplicate ? duplicate : std::make_shared<osMemoryBlock>(0, false);
}

std::shared_ptr<osMemoryBlock> TextBuffer::GetTextBlock(int32_t start, int32_t finish) {
    if (GetTextByteSize() == 0)
        return nullptr;
    normalize(*TextBlock, start, finish);
    if (finish <= start)
        return nullptr;
    std::shared_ptr<osMemoryBlock> range;
    TextBlock->GetBytes(range, start, finish - start);
    return range;
}

std::string TextBuffer::GetText(int32_t start, int32_t finish) {
    if (GetTextByteSize() == 0)
        return {};
    normalize(*TextBlock, start, finish);
    // An empty range has to stop here: the block's own GetText(0, 0) answers the whole text, not
    // an empty one.
    if (finish - start <= 0)
        return {};
    return TextBlock->GetText(start, finish - start);
}

std::string TextBuffer::GetSelectedText() {
    if (!TextBlock || SelFinish <= SelStart)
        return {};
    return GetText(SelStart, SelFinish);
}

void TextBuffer::install(std::shared_ptr<osMemoryBlock> block, int32_t selStart, int32_t selFinish,
                         bool restored) {
    // The selection is fitted to the new block before the move below empties this pointer. With a
    // null block it stays, so RestoreTextBlock can pick it up when the text comes back.
    if (block) {
        block->SetMoveGate(Mover);
        if (selStart >= 0 && selFinish >= 0) {
            normalize(*block, selStart, selFinish);
        } else {
            selStart = selFinish = 0;
        }
        SelStart = selStart;
        SelFinish = selFinish;
    }
    TextBlock = std::move(block);
    ++Revision;
    tell(nullptr, [restored](iTextBufferView& view) { view.TextInstalled(restored); });
}

void TextBuffer::SetTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                              int32_t selFinish) {
    install(std::move(block), selStart, selFinish, false);
}

void TextBuffer::SetText(std::string_view text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()), false);
    block->PutText(text, 0);
    SetTextBlock(std::move(block), -1, -1);
}

std::shared_ptr<osMemoryBlock> TextBuffer::ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block) {
    // Held before the install, which drops the buffer's own reference.
    std::shared_ptr<osMemoryBlock> old = TextBlock;
    SetTextBlock(std::move(block), -1, -1);
    return old;
}

void TextBuffer::RestoreTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                                  int32_t selFinish) {
    if (selStart < 0 || selFinish < 0) {
        selStart = SelStart;
        selFinish = SelFinish;
    }
    const int32_t size = block ? block->GetSize() : 0;
    // A selection that ends past the new text is dropped, not cut short: 2 to 5 on a text of 4
    // bytes becomes 0 to 0.
    if (selFinish > size)
        selStart = selFinish = 0;
    install(std::move(block), selStart, selFinish, true);
}

void TextBuffer::InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish, bool scroll,
                                 bool adjustSelection) {
    // With nothing to read there is no need for a lock, and the edit is a plain deletion of the
    // range.
    if (block.GetSize() <= 0) {
        insert({}, start, finish, scroll, adjustSelection);
        return;
    }
    // The buffer's own block, locked here, is refused as not free.
    BlockReadLock source(block);
    insert(source.text(), start, finish, scroll, adjustSelection);
}

void TextBuffer::InsertText(std::string_view text, int32_t start, int32_t finish, bool scroll,
                            bool adjustSelection) {
    insert(text, start, finish, scroll, adjustSelection);
}

void TextBuffer::insert(std::string_view text, int32_t start, int32_t finish, bool scroll,
                        bool adjustSelection) {
    // One -1 discards the other offset too: -1 and 7 with 0 to 2 selected replaces 0 to 2.
    if (start == -1 || finish == -1) {
        start = SelStart;
        finish = SelFinish;
    }
    // A missing block ends the call quietly here, before requireFreeBlock would raise its error.
    if (!TextBlock || SelFinish < SelStart)
        return;
    requireFreeBlock();
    normalize(*TextBlock, start, finish);
    const int32_t inserted = int32_t(text.size());
    edit(start, finish, inserted, [&] { TextBlock->ReplaceAtGap(text, start, finish); });
    // Without adjustSelection no start is remembered; the text's first byte stands in for it.
    int32_t formerStart = 0;
    if (adjustSelection) {
        // Read before followReplacement changes it, since the views hear of the edit only
        // afterwards.
        formerStart = SelStart;
        followReplacement(start, finish, inserted - (finish - start));
    }
    tell(nullptr, [&](iTextBufferView& view) {
        view.TextReplaced(start, finish, inserted, formerStart, scroll);
    });
}

// Offsets are used as they come, so the calling view must have clamped, ordered and aligned them.
// Unlike insert, this raises error 2 when there is no block.
void TextBuffer::Replace(int32_t start, int32_t finish, std::string_view text,
                         const iTextBufferView& by) {
    requireFreeBlock();
    edit(start, finish, int32_t(text.size()),
         [&] { TextBlock->ReplaceAtGap(text, start, finish); });
    tell(&by, [&](iTextBufferView& view) {
        view.TextReplaced(start, finish, int32_t(text.size()), 0, false);
    });
}

void TextBuffer::CopySelectedText() {
    if (!TextBlock || SelStart >= SelFinish)
        return;
    ClipboardFunctions::SetClipboardText(GetText(SelStart, SelFinish), true);
}

void TextBuffer::ClearSelectedText() {
    if (!TextBlock || SelStart >= SelFinish)
        return;
    InsertText({}, SelStart, SelFinish, true, true);
}

void TextBuffer::CutSelectedText() {
    // Copying comes first because clearing leaves nothing selected.
    CopySelectedText();
    ClearSelectedText();
}

void TextBuffer::PasteText() {
    // The system clipboard only decides whether to paste; the text comes from the program's own
    // copy.
    if (!TextBlock || SelFinish < SelStart || !UniversalsDesk::ClipboardHasText())
        return;
    const std::string text = ClipboardFunctions::GetClipboardText(false);
    // An empty text would delete the selection, so it is not inserted.
    if (!text.empty())
        InsertText(text, -1, -1, true, true);
}

void TextBuffer::SetSelection(int32_t start, int32_t finish, bool scroll,
                              const iTextBufferView* by) {
    if (TextBlock && TextBlock->GetSize() > 0) {
        EditorOffsets::Normalize(*TextBlock, start, finish);
        // Runs after Normalize, on offsets already in range. With a CR at 3 and its LF at 4,
        // offset 4 becomes 5; both ends only move forward, so they stay in order.
        start = EditorOffsets::OutsideCrLf(*TextBlock, start);
        finish = EditorOffsets::OutsideCrLf(*TextBlock, finish);
    } else {
        start = finish = 0;
    }
    SelStart = start;
    SelFinish = finish;
    tell(by, [scroll](iTextBufferView& view) { view.SelectionSet(scroll); });
}

void TextBuffer::SetLineBreak(std::string lineBreak) {
    // Split counts characters, not bytes, so two characters of three bytes each are accepted.
    if (Utf8Text::Split(lineBreak).size() <= kLongestLineBreak)
        LineBreak = std::move(lineBreak);
}

void TextBuffer::ShowOffset(int32_t offset) {
    tell(nullptr, [offset](iTextBufferView& view) { view.OffsetShown(offset); });
}

void TextBuffer::ShowSelection(bool toTop) {
    tell(nullptr, [toTop](iTextBufferView& view) { view.SelectionShown(toTop); });
}

void TextBuffer::AddView(iTextBufferView& view) {
    // The pointer is not owned: a view must be removed before it is destroyed.
    Views.push_back(&view);
}

void TextBuffer::RemoveView(iTextBufferView& view) {
    std::erase(Views, &view);
}

void TextBuffer::edit(int32_t start, int32_t finish, int32_t length,
                      const std::function<void()>& change) {
    // The gate has to run change itself, or the revision would count an edit that never happened.
    // If either throws, the revision stays as it was.
    if (Gate)
        Gate(*TextBlock, start, finish, length, change);
    else
        change();
    ++Revision;
}

void TextBuffer::followReplacement(int32_t start, int32_t finish, int32_t delta) {
    // Strictly less, so a selection that ends right at start still follows: 2 to 5 grows to 2 to 9
    // when 5 to 7 gains 2 bytes.
    if (SelFinish < start)
        return;
    // A selection at or after the replaced range shifts whole. A caret at 5 with 4 bytes inserted
    // at 5 moves to 9, behind the new text.
    if (finish <= SelStart) {
        SelStart += delta;
        SelFinish += delta;
        return;
    }
    // What is left overlaps or touches the range, and the selection widens to cover the new text.
    // For 4 to 6 with 5 to 7 made one byte shorter, the finish is max(6, 7) - 1 = 6.
    SelStart = std::min(SelStart, start);
    SelFinish = std::max(SelFinish, finish) + delta;
}

void TextBuffer::requireFreeBlock() const {
    if (!TextBlock || !TextBlock->IsFree())
        throw RuntimeException(2, "Block is not free.");
}

void TextBuffer::tell(const iTextBufferView* by,
                      const std::function<void(iTextBufferView&)>& what) {
    // A null by matches no view, so each one is told. A view must not add or remove views while it
    // is being told, as that changes the vector under this loop.
    for (iTextBufferView* view : Views)
        if (view != by)
            what(*view);
}
