// A document's text with no view: the one text block, the selection, the line break Return and
// the filters write, and a revision that counts the changes of the text. The block moves in and
// out whole (SetTextBlock, ExchangeTextBlock) and is shared by GetTextBlock(false); it is copied
// only when a caller asks for a copy. Edits leave a gap in the block where they were, so that
// typing, deleting and pasting cost the distance from the last edit; the block travels with its
// gap to whoever shares it, and a reader that needs the text in one run gets it so from the block
// (closing the gap is one move), while the buffer's own reads take windows that leave it open.
// Without a block (the text is out with a task) every reading answers as for an empty text and
// every edit does nothing. Offsets given from outside are clamped, ordered and moved to character
// starts (EditorOffsets). Every edit of the block passes the edit gate when one is set. The views
// that show the buffer watch it: each change, and each request to bring a place into view, is told
// to every view but the one that made it.
#pragma once

#include "core/text/osMemoryBlock.h"
#include "ui/editor/model/cPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a view of a text buffer hears; the buffer has already changed when it is told.
class iTextBufferView {
public:
    // A new block: shown from its first byte, or (restored) as another state of the same text,
    // the view keeping its first row where the new text still has it.
    virtual void TextInstalled(bool restored) = 0;
    // The bytes of [start, finish) became length bytes. formerStart is where the selection began
    // before when it followed the change, else 0; scroll brings the change into view.
    virtual void TextReplaced(int32_t start, int32_t finish, int32_t length, int32_t formerStart,
                              bool scroll) = 0;
    // The selection was set; scroll brings its start into view.
    virtual void SelectionSet(bool scroll) = 0;
    // The row holding offset, or the selection, asked to be shown.
    virtual void OffsetShown(int32_t offset) = 0;
    virtual void SelectionShown(bool toTop) = 0;

protected:
    ~iTextBufferView() = default;
};

class TextBuffer {
public:
    TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // The block itself, nullptr while it is out with a task.
    osMemoryBlock* Block() const { return TextBlock.get(); }
    int32_t GetTextByteSize() const;
    // The buffer's own block (nullptr without one), or a new copy of it.
    std::shared_ptr<osMemoryBlock> GetTextBlock(bool copy);
    // A new block with the bytes of the range; nullptr when that range is empty.
    std::shared_ptr<osMemoryBlock> GetTextBlock(int32_t start, int32_t finish);
    std::string GetText(int32_t start, int32_t finish);
    std::string GetSelectedText();

    // Installs block, shown from its first byte. Both offsets 0 or more give the selection;
    // otherwise it becomes 0 to 0. A null block keeps the selection.
    void SetTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart, int32_t selFinish);
    void SetText(std::string_view text);
    // Installs block and answers the block held before.
    std::shared_ptr<osMemoryBlock> ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block);
    // Installs block as another state of the same text. Both offsets 0 or more give the
    // selection; otherwise it stays where it was when the new text still has that place, else it
    // becomes 0.
    void RestoreTextBlock(std::shared_ptr<osMemoryBlock> block, int32_t selStart,
                          int32_t selFinish);

    // Puts the bytes of block in place of start..finish (-1 for either: the selection); with
    // adjustSelection the selection follows the change. Raises error 2 while the block is locked
    // or out.
    void InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish, bool scroll,
                         bool adjustSelection);
    void InsertText(std::string_view text, int32_t start, int32_t finish, bool scroll,
                    bool adjustSelection);
    // A view's own edit of [start, finish) into text, which it shows itself; the selection is
    // the view's to set.
    void Replace(int32_t start, int32_t finish, std::string_view text, const iTextBufferView& by);

    // The clipboard commands on the selection, through the program's clipboard copy.
    void CopySelectedText();
    void ClearSelectedText();
    void CutSelectedText();
    void PasteText();

    cPoint GetSelection() const { return cPoint(SelStart, SelFinish); }
    int32_t GetSelStart() const { return SelStart; }
    int32_t GetSelFinish() const { return SelFinish; }
    int32_t GetSelectionByteSize() const { return SelFinish - SelStart; }
    // Clamped, ordered and moved to character starts, never between a CR and its LF; by, when
    // given, is the view that set it and shows it itself.
    void SetSelection(int32_t start, int32_t finish, bool scroll,
                      const iTextBufferView* by = nullptr);

    const std::string& GetLineBreak() const { return LineBreak; }
    // Takes a line break of at most two characters; a longer one is ignored.
    void SetLineBreak(std::string lineBreak);

    // Goes up with every change of the text: a new block or an edit of the block.
    uint64_t GetRevision() const { return Revision; }

    // Asks the views to show the row holding offset, or the selection.
    void ShowOffset(int32_t offset);
    void ShowSelection(bool toTop);

    void AddView(iTextBufferView& view);
    void RemoveView(iTextBufferView& view);

    // Runs change, an edit that puts length bytes in place of the block's [start, finish). The
    // document watches the edits of a block that is still being written elsewhere, and every
    // move of its bytes (its blocks' move gate).
    using EditGate = void (*)(osMemoryBlock& block, int32_t start, int32_t finish, int32_t length,
                              const std::function<void()>& change);
    void SetEditGate(EditGate edit, osMemoryBlock::MoveGate move);

private:
    void install(std::shared_ptr<osMemoryBlock> block, int32_t selStart, int32_t selFinish,
                 bool restored);
    void insert(std::string_view text, int32_t start, int32_t finish, bool scroll,
                bool adjustSelection);
    // Runs change through the gate and counts the revision.
    void edit(int32_t start, int32_t finish, int32_t length, const std::function<void()>& change);
    // Makes the selection follow a replacement of start..finish by text delta bytes longer.
    void followReplacement(int32_t start, int32_t finish, int32_t delta);
    // Error 2 of the text block, before anything changes.
    void requireFreeBlock() const;
    // Tells every view but by.
    void tell(const iTextBufferView* by, const std::function<void(iTextBufferView&)>& what);

    std::shared_ptr<osMemoryBlock> TextBlock;
    int32_t SelStart = 0;
    int32_t SelFinish = 0;
    std::string LineBreak = "\n";
    uint64_t Revision = 0;
    EditGate Gate = nullptr;
    osMemoryBlock::MoveGate Mover = nullptr;
    std::vector<iTextBufferView*> Views;
};
