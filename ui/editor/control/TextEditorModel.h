// The editor control without its widget: a view of a text buffer, which holds the text, the
// selection and the line break and belongs to the document; the view holds the visible rows, the
// caret's place and the settings, and lays itself out again whenever the buffer tells it of a
// change. Its text operations are the buffer's, under the control's names. Without a block (the
// text is out with a task) every reading answers as for an empty text and every edit does
// nothing. Drawing goes through iEditorSurface, so tests drive the model without painting.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "ui/controls/cChildScrollBar.h"
#include "ui/editor/control/EditorKey.h"
#include "ui/editor/control/RowLayout.h"
#include "ui/editor/control/SelectedRange.h"
#include "ui/editor/model/TextBuffer.h"
#include "ui/editor/model/cPoint.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class cFontStyle;
class iEditorSurface;
class osMemoryBlock;

class TextEditorModel : public iYieldCallback, private iTextBufferView {
public:
    // Watches buffer, which outlives the model, from now on.
    TextEditorModel(iEditorSurface& surface, TextBuffer& buffer);
    TextEditorModel(const TextEditorModel&) = delete;
    TextEditorModel& operator=(const TextEditorModel&) = delete;
    ~TextEditorModel();

    // The buffer's text, under the control's names.
    int32_t GetTextByteSize() const;
    // The buffer's own block (nullptr without one), or a new copy of it.
    std::shared_ptr<osMemoryBlock> GetTextBlock(bool copy);
    // A new block with the bytes of the range; nullptr when that range is empty.
    std::shared_ptr<osMemoryBlock> GetTextBlock(int32_t start, int32_t finish);
    // Installs block (or a copy) in the buffer, shown from its first byte. Both offsets 0 or more
    // give the selection; otherwise it becomes 0 to 0. A null block keeps the selection. Any run
    // of keys ends here, as at every change of the text the control did not make.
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
    const std::string& GetLineBreak() const { return Buffer.GetLineBreak(); }
    // Takes a line break of at most two characters; a longer one is ignored.
    void SetLineBreak(std::string lineBreak) { Buffer.SetLineBreak(std::move(lineBreak)); }
    bool GetWrapText() const { return Layout.WrapText; }
    void SetWrapText(bool wrap);
    int32_t GetHCushion() const { return Layout.GetHCushion(); }
    int32_t GetVCushion() const { return Layout.GetVCushion(); }
    int32_t GetRowsHeight() const { return Layout.GetRowsHeight(); }
    int32_t GetHScroll() const { return HScroll; }
    void GetRowsRange(int32_t& first, int32_t& last) const { Layout.GetRowsRange(first, last); }
    // The offset of the view's first row.
    int32_t GetDisplayOffset() const { return Layout.DisplayOffset; }

    cPoint GetSelection() const { return Buffer.GetSelection(); }
    void GetSelection(int32_t& start, int32_t& finish) const;
    int32_t GetSelectionByteSize() const { return Buffer.GetSelectionByteSize(); }
    SelectedRange GetSelectedRange() const { return {selStart(), selFinish()}; }

    // The selection. Offsets are clamped, ordered and moved to character starts (and past the LF
    // of a CR LF pair); scroll brings the start, or with showFinish the finish, into view.
    void SetSelection(const cPoint& selection, bool scroll);
    void SetSelection(int32_t start, int32_t finish, bool scroll, bool showFinish);
    void SelectAll();
    void SelectRemaining();
    // Widens the selection to whole words; the offset is not consulted.
    void SelectWord(int32_t offset);
    std::string GetCharacterAtPoint(int32_t x, int32_t y) const;
    int32_t GetCodeAtPoint(int32_t x, int32_t y) const;

    // Vertical scrolling: a jump puts the row that holds offset first, or near the end shows the
    // last page whole.
    void ScrollToOffset(int32_t offset, bool showColumn);
    // The first row's offset when the last page shows whole, ending with the empty row after
    // the text; 0 for a text shorter than a page.
    int32_t GetLastPageOffset();
    void ScrollLineDown();
    void ScrollLineUp();
    void ScrollPageDown();
    void ScrollPageUp();
    // Direct steps by a count (the wheel), then one full layout.
    void ScrollLinesDown(int32_t count);
    void ScrollLinesUp(int32_t count);
    // False when the offset already lay in the visible rows.
    bool ScrollIntoView(int32_t offset);
    void ScrollToSelection(bool jump);
    void ScrollHomeDocument(bool moveCaret);
    void ScrollEndDocument(bool moveCaret);
    void ScrollHomeLine(bool moveCaret);
    void ScrollEndLine(bool moveCaret);
    void UpdateVScrollBar();

    // Horizontal scrolling, in pixels; nothing while the text wraps.
    void SetHScroll(int32_t x);
    void ScrollPageRight();
    void ScrollPageLeft();
    void ScrollColumnRight();
    void ScrollColumnLeft();
    // Wheel deltas: pixels across, rows down (negative: up). Always handled.
    bool Event_MouseWheel(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);

    // The mouse, in the control's coordinates. MouseDown answers false for a double click, which
    // ends its press there.
    bool Event_MouseDown(int32_t x, int32_t y, bool shift);
    void Event_MouseDrag(int32_t x, int32_t y, bool shift);
    void Event_MouseUp(int32_t x, int32_t y, bool shift);
    bool IsDragged() const { return WasDragged; }

    // The keyboard: true when the key was handled.
    bool Event_KeyDown(const EditorKey& key);
    int32_t GetColumn(int32_t offset) const;
    void MoveCursorColumnUp(int32_t offset, int32_t anchor);
    void MoveCursorColumnDown(int32_t offset, int32_t anchor);
    // Shifts the cell offsets of the rows from index firstRow on.
    void AdjustOffsets(int32_t delta, int32_t firstRow);
    // While read-only (its owner's task uses the text) no key edits the text.
    void setReadOnly(bool readOnly) { ReadOnly = readOnly; }
    bool isReadOnly() const { return ReadOnly; }

    // Lays out and draws the same first row again.
    void Reset();
    // Never cancels: lets the event loop and the other threads run once.
    bool YieldTime(int32_t position) override;

protected:
    // A new offscreen picture, the rows laid out from offset (exact: as the first row's start;
    // else from the row that holds it) and drawn.
    void Reset(int32_t offset, bool exact, bool redraw, bool showColumn);
    // Where a caret at offset stands, from the first row's first cell; (0, 0) without rows.
    bool OffsetToPoint(int32_t offset, int32_t& x, int32_t& y) const;

    // A direct step: pixels moved by one row, at most two rows drawn, at most one laid out.
    void ScrollLineDownDirect();
    void ScrollLineUpDirect();
    // Around a run of direct steps: painting and blinking off; back on, then one full layout.
    void BeginDirectSteps();
    void EndDirectSteps(bool relayout);
    bool ScrollIntoViewH(int32_t offset);
    int32_t GetColumnWidth();
    void ResetVScrollBar();
    void ResetHScrollBar();
    void UpdateHScrollBar();
    void UpdateScrollBars();

    int32_t FindNearestOffset(int32_t x, int32_t y, int32_t& side) const;
    int32_t FindNearestOffset(int32_t x, int32_t y) const;
    const cTECell* FindNearestCell(int32_t x, int32_t y) const;
    void MouseSelect(int32_t x, int32_t y, bool shift);

    cTERow* FindRowWithOffset(int32_t offset, bool useFinish) const;
    // Whether the offset ends a wrapped row and begins the next: the one offset with two places.
    bool IsEdgeOffset(int32_t offset) const;
    bool IsLineBreakBehind(int32_t offset, int32_t& lineBreakStart) const;
    void SetCursorTop(bool top);
    void CheckCursorTop(int32_t offset);

    // One cell (a grapheme cluster of the visible rows, else a character) back or forward.
    int32_t PrevCellOffset(int32_t offset, bool crLfAsOne = true);
    int32_t NextCellOffset(int32_t offset, bool crLfAsOne = true);

    bool keyScrollKeys(const EditorKey& key);
    bool keyCommandKeys(const EditorKey& key) const { return key.command; }
    bool keyArrowKeys(const EditorKey& key);
    bool keyTypeKey(const std::string& key);
    bool keyEditKeys(const EditorKey& key);
    void keyDeleteResponse(int32_t code, int32_t& start, int32_t& finish, bool word);
    void FindBackspaceSel(int32_t& start, int32_t& finish);
    void FindDeleteSel(int32_t& start, int32_t& finish);
    // Ctrl+Backspace and Ctrl+Delete: back to the word's start, or on to the word's end.
    void FindWordDeleteSel(bool backward, int32_t& start, int32_t& finish);
    // Ctrl+Left and Ctrl+Right: to the previous or next word start.
    void keyWordMove(bool forward, bool extend);
    // Page Up and Page Down: a page of rows, the caret at the same place on the screen.
    void movePage(bool down, bool extend);
    // Where Home and End put the caret on the row that the caret at offset stands on: its start,
    // or its end before its line break.
    int32_t rowHome(int32_t offset);
    int32_t rowEndBeforeBreak(int32_t offset);
    // The fixed end of the selection that Shift extends, and the other, free end.
    int32_t selectionAnchor() const;
    int32_t selectionFreeEnd() const;
    // A caret at target, or with extend the selection from the anchor to target; atRowEnd is the
    // place the free end takes where target ends one row and begins the next.
    void selectTo(int32_t target, bool extend, bool atRowEnd);
    // The end of the selection that Left or Right moves on from: the start or the finish, on a
    // shaped row the end on that side of the screen.
    int32_t selectionSide(bool right) const;
    // Left and Right in reading order: one cell back or forward, or between the two places of a
    // wrap first. Both set CursorTop.
    int32_t stepBack(int32_t offset);
    int32_t stepForward(int32_t offset);
    // Left or Right on a shaped row: moves offset to the caret place next to it on the screen and
    // answers true. At either end of the row on the screen, or on a row drawn cell by cell, it
    // answers false and sets forward to the reading direction the caret leaves in.
    bool visualStep(int32_t& offset, bool right, bool& forward);
    // The index in Rows of the row the caret at offset stands on, -1 for none, and its column
    // there (the last cell's at the row's end).
    int32_t caretRow(int32_t offset, int32_t& column) const;
    // The end of an Up or Down move: a caret at offset, or the selection from anchor to it.
    void moveToColumn(int32_t offset, int32_t anchor);
    void TypeCharacterFast(const std::string& text, int32_t offset);
    void TypeCharacterNormal(const std::string& text, int32_t offset);
    void NotifyTyping(int32_t start, int32_t finish);
    void NotifyTypeOver();
    void NotifyDeleting(int32_t start, int32_t finish);
    void NotifyDeleteOver();
    void NotifyChange();

    // The buffer's block (nullptr while it is out) and selection.
    osMemoryBlock* block() const { return Buffer.Block(); }
    int32_t selStart() const { return Buffer.GetSelStart(); }
    int32_t selFinish() const { return Buffer.GetSelFinish(); }

    iEditorSurface& Surface;
    TextBuffer& Buffer;
    RowLayout Layout;
    std::shared_ptr<cFontStyle> FontStyle;
    int32_t Alignment = 0;
    int32_t HScroll = 0;
    int32_t SelAnchor = 0;
    bool CursorTop = true;
    QPointer<cChildScrollBar> HScrollBar;
    QPointer<cChildScrollBar> VScrollBar;
    int32_t ColumnWidth = 0;
    bool DoPaintEvents = true;
    int32_t MouseStart = 0;
    int32_t MouseDownX = 0;
    int32_t MouseDownY = 0;
    bool WasDragged = false;
    // A run of keys: where the last key left the caret, what it did, and the buffer's revision
    // after it. Any other change of the text ends the run: the next key starts a new one.
    int32_t LastKeyStart = -1;
    int32_t LastKeyFinish = -1;
    int32_t LastAction = 0;
    uint64_t LastKeyRevision = 0;
    bool ReadOnly = false;

private:
    // The buffer's news: the view follows it.
    void TextInstalled(bool restored) override;
    void TextReplaced(int32_t start, int32_t finish, int32_t length, int32_t formerStart,
                      bool scroll) override;
    void SelectionSet(bool scroll) override;
    void OffsetShown(int32_t offset) override { ScrollToOffset(offset, true); }
    void SelectionShown(bool toTop) override { ScrollToSelection(toTop); }
    // Normalizes a selection and keeps its ends out of the visible clusters and CR LF pairs.
    void fitSelection(int32_t& start, int32_t& finish) const;
    // Brings the selection just set into view and draws it; redraw draws every row again.
    void showSelection(bool redraw, bool scroll, bool showFinish);
    // The row's index in Rows; -1 when it is not one of them.
    int32_t rowIndex(const cTERow* row) const;
    // Lays out one row from start and adds it at the bottom, or the top with atTop.
    void layoutOneRow(int32_t start, bool atTop);
    // Whether a key may edit the text now; sounds the alert when not.
    bool mayEdit();
    void cursorClear();
    // Whether the key run goes on: the text has not changed since its last key.
    bool inKeyRun(int32_t start, int32_t finish, int32_t action) const;
};
