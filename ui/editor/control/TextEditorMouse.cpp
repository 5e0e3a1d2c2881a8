// The mouse: a click places the caret, Shift-click and a drag extend the selection from its
// anchor, a drag beyond an edge scrolls first, and a double click in this control selects a word.
#include "ui/editor/control/TextEditorModel.h"

#include "ui/editor/control/iEditorSurface.h"
#include "ui/timing/DoubleClick.h"

namespace {

// Turns press, drag and release into caret and selection changes. A press that isn't a double
// click only records where it fell and, without Shift, the anchor. Drag and release both end in
// MouseSelect, which reads SelAnchor and WasDragged to choose between a range and a caret.
constexpr int32_t kDoubleClickTolerance = 5; // pixels
constexpr int32_t kPageBeyond = 15;          // pixels past an edge that scroll by a page

} // namespace

bool TextEditorModel::Event_MouseDown(int32_t x, int32_t y, bool shift) {
    MouseStart = FindNearestOffset(x, y);
    MouseDownX = x;
    MouseDownY = y;
    if (DoubleClick::IsDoubleClick(x, y, kDoubleClickTolerance, this)) {
        SelectWord(MouseStart);
        return false;
    }
    WasDragged = false;
    if (!shift)
        SelAnchor = MouseStart;
    return true;
}

void TextEditorModel::Event_MouseDrag(int32_t x, int32_t y, bool shift) {
    // Once set, this holds until release, even if the pointer returns to the pressed pixel.
    if (x != MouseDownX || y != MouseDownY)
        WasDragged = true;
    if (WasDragged) {
        const int32_t height = Surface.GetHeight();
        const int32_t width = Surface.GetWidth();
        // With a height of 200, y from 201 to 215 scrolls one row and 216 a page.
        if (y > height + kPageBeyond)
            ScrollPageDown();
        else if (y > height)
            ScrollLineDown();
        else if (y < -kPageBeyond)
            ScrollPageUp();
        else if (y < 0)
            ScrollLineUp();
        if (x > width + kPageBeyond)
            ScrollPageRight();
        else if (x > width)
            ScrollColumnRight();
        else if (x < -kPageBeyond)
            ScrollPageLeft();
        else if (x < 0)
            ScrollColumnLeft();
    }
    MouseSelect(x, y, shift);
}

void TextEditorModel::Event_MouseUp(int32_t x, int32_t y, bool shift) {
    // MouseSelect must run before WasDragged is cleared, or releasing a drag would collapse its
    // selection to a caret.
    MouseSelect(x, y, shift);
    WasDragged = false;
}

void TextEditorModel::MouseSelect(int32_t x, int32_t y, bool shift) {
    int32_t side = 0;
    const int32_t offset = FindNearestOffset(x, y, side);
    if (shift || WasDragged) {
        // SetSelection gets ordered ends, so the anchor is put back afterwards: anchor 10 and
        // offset 4 select 4 to 10, still anchored at 10.
        const int32_t anchor = SelAnchor;
        SetSelection(std::min(anchor, offset), std::max(anchor, offset), false, false);
        SelAnchor = anchor;
        return;
    }
    SetCursorTop(side == 1);
    int32_t position = offset;
    // In "abc\r\ndef", offset 5 with side 1 becomes 3, before the CR.
    if (IsLineBreakBehind(offset, position) && side == 1) {
        SetCursorTop(false);
    } else {
        position = offset;
        if (offset == GetTextByteSize() && !IsLineBreakBehind(offset, position))
            SetCursorTop(true);
        position = offset;
    }
    SetSelection(position, position, false, false);
    SelAnchor = position;
    Surface.CursorBlink();
}
