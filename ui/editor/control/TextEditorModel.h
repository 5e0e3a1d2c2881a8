// The editor control without its widget: the one text block, the selection, the visible rows
// and the settings, driven by the document window and its tasks. The block moves in and out by
// ExchangeTextBlock and SetTextBlock and is shared by GetTextBlock(false); it is copied only when
// a caller asks for a copy. Without a block (the text is out with a task) every reading answers
// as for an empty text and every edit does nothing. Offsets given from outside are clamped,
// ordered and moved to character starts (EditorOffsets). Drawing goes through iEditorSurface, so
// tests drive the model without painting.
#pragma once

#include "RowLayout.h"
#include "cPoint.h"
#include "iYieldCallback.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class cFontStyle;
class iEditorSurface;
class osMemoryBlock;

class TextEditorModel : public iYieldCallback {
public:
    explicit TextEditorModel(iEditorSurface& surface);
    TextEditorModel(const TextEditorModel&) = delete;
    TextEditorModel& operator=(const TextEditorModel&) = delete;

    // The text block.
    int32_t GetTextByteSize() const;
    // The control's own block (nullptr without one), or a new copy of it.
    std::shared_ptr<osMemoryBlock> GetTextBlock(bool copy);
    // A new block with the bytes of the range; nullptr when that range is empty.
    std::shared_ptr<osMemoryBlock> GetTextBlock(int32_t start, int32_t finish);
    // Installs block (or a copy) and shows it from its first byte. Both offsets 0 or more give
    // the selection; otherwise it becomes 0 to 0. A null block keeps the selection.
    void SetTextBlock(std::shared_ptr<osMemoryBlock> block, bool copy, int32_t selStart,
                      int32_t selFinish);
    // Installs block and answers the block held before.
    std::shared_ptr<osMemoryBlock> ExchangeTextBlock(std::shared_ptr<osMemoryBlock> block);

    // The text as strings (UTF-8).
    std::string GetText(int32_t start, int32_t finish);
    void SetText(std::string_view text);
    std::string GetSelectedText();

    // Puts the bytes of block in place of start..finish (-1 for either: the selection). With
    // adjustSelection the selection follows the change; the view keeps its first row when the
    // selection stays within it.
    void InsertTextBlock(osMemoryBlock& block, int32_t start, int32_t finish, bool scroll,
                         bool adjustSelection);
    void InsertText(std::string_view text, int32_t start, int32_t finish, bool scroll,
                    bool adjustSelection);

    // The clipboard commands, on the program's clipboard copy.
    void CopySelectedText();
    void ClearSelectedText();
    void CutSelectedText();
    void PasteText();

    // Keeps the style itself (the caller no longer changes it) and lays the view out in it.
    void SetFontStyle(std::shared_ptr<cFontStyle> style);
    std::shared_ptr<cFontStyle> GetFontStyle() const { return FontStyle; }
    int32_t GetAlignment() const { return Alignment; }
    void SetAlignment(int32_t alignment) { Alignment = alignment; }
    const std::string& GetLineBreak() const { return LineBreak; }
    // Takes a line break of at most two characters; a longer one is ignored.
    void SetLineBreak(std::string lineBreak);
    bool GetWrapText() const { return Layout.WrapText; }
    void SetWrapText(bool wrap);
    int32_t GetHCushion() const { return Layout.GetHCushion(); }
    int32_t GetVCushion() const { return Layout.GetVCushion(); }
    int32_t GetRowsHeight() const { return Layout.GetRowsHeight(); }
    int32_t GetHScroll() const { return HScroll; }
    void GetRowsRange(int32_t& first, int32_t& last) const { Layout.GetRowsRange(first, last); }

    cPoint GetSelection() const { return cPoint(SelStart, SelFinish); }
    void GetSelection(int32_t& start, int32_t& finish) const;
    int32_t GetSelectionByteSize() const { return SelFinish - SelStart; }
    bool OffsetInSelection(int32_t offset) const;

    // Lays out and draws the same first row again.
    void Reset();
    // Never cancels: lets the event loop and the other threads run once.
    bool YieldTime(int32_t position) override;

protected:
    // A new offscreen picture, the rows laid out from offset (exact: as the first row's start;
    // else from the row that holds it) and drawn.
    void Reset(int32_t offset, bool exact, bool redraw, bool showColumn);
    // Makes the selection follow a replacement of start..finish by text delta bytes longer.
    void AdjustSelection(int32_t start, int32_t finish, int32_t delta);
    // Where a caret at offset stands, from the first row's first cell; (0, 0) without rows.
    bool OffsetToPoint(int32_t offset, int32_t& x, int32_t& y) const;

    iEditorSurface& Surface;
    RowLayout Layout;
    std::shared_ptr<cFontStyle> FontStyle;
    std::shared_ptr<osMemoryBlock> TextBlock;
    int32_t Alignment = 0;
    int32_t HScroll = 0;
    int32_t SelStart = 0;
    int32_t SelFinish = 0;
    int32_t SelAnchor = 0;
    bool CursorTop = true;
    std::string LineBreak = "\n";

private:
    // Error 2 of the text block, before anything changes.
    void requireFreeBlock() const;
    // Clamps, orders and moves start and finish to character starts of text.
    static void normalize(osMemoryBlock& text, int32_t& start, int32_t& finish);
};
