// Horizontal scrolling and the two scroll bars. Rows are laid out 2000 pixels wide while the
// text does not wrap, and HScroll only chooses which part of the offscreen picture is shown, so
// nothing here lays out or draws a row. The vertical bar counts bytes: its value is DisplayOffset,
// its maximum the DisplayOffset of the last page and its page the bytes of that page, so the thumb
// reaches the bottom just as the last row reaches the page's bottom. The control sets the bars'
// values with their signals blocked, so the window never hears of the control's own moves.
#include "ui/editor/control/TextEditorModel.h"

#include "ui/editor/control/iEditorSurface.h"

#include <QSignalBlocker>

namespace {

constexpr int32_t kViewMargin = 30;  // pixels kept right of a shown offset
constexpr int32_t kPageOverlap = 20; // pixels a page left or right keeps in view
constexpr int32_t kBarPageMargin = 10;
constexpr int32_t kDefaultColumnWidth = 20;

} // namespace

void TextEditorModel::SetHScroll(int32_t x) {
    x = std::max(std::min(x, Layout.GetNoWrapWidth() - Surface.GetWidth()), 0);
    if (x == HScroll)
        return;
    HScroll = x;
    UpdateHScrollBar();
    Surface.Refresh();
}

void TextEditorModel::ScrollPageRight() {
    if (Layout.WrapText)
        return;
    cursorClear();
    SetHScroll(HScroll + Surface.GetWidth() - kPageOverlap);
}

void TextEditorModel::ScrollPageLeft() {
    if (Layout.WrapText)
        return;
    cursorClear();
    SetHScroll(HScroll - (Surface.GetWidth() - kPageOverlap));
}

void TextEditorModel::ScrollColumnRight() {
    if (Layout.WrapText)
        return;
    cursorClear();
    SetHScroll(HScroll + GetColumnWidth());
}

void TextEditorModel::ScrollColumnLeft() {
    if (Layout.WrapText)
        return;
    cursorClear();
    SetHScroll(HScroll - GetColumnWidth());
}

int32_t TextEditorModel::GetColumnWidth() {
    if (ColumnWidth == 0)
        ColumnWidth = Surface.StringWidth("M");
    return ColumnWidth == 0 ? kDefaultColumnWidth : ColumnWidth;
}

bool TextEditorModel::ScrollIntoViewH(int32_t offset) {
    cursorClear();
    if (Layout.WrapText)
        return false;
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row)
        return false;
    const int32_t x = row->GetOffsetFinishX(offset);
    if (x < HScroll || x > HScroll + Surface.GetWidth() - kViewMargin) {
        SetHScroll(std::max(0, x - kViewMargin));
        return true;
    }
    return false;
}

bool TextEditorModel::Event_MouseWheel(int32_t, int32_t, int32_t deltaX, int32_t deltaY) {
    if (deltaX != 0 && !Layout.WrapText)
        SetHScroll(GetHScroll() + deltaX);
    if (deltaY < 0)
        ScrollLinesUp(-deltaY);
    else if (deltaY > 0)
        ScrollLinesDown(deltaY);
    return true;
}

void TextEditorModel::ResetVScrollBar() {
    if (!VScrollBar)
        return;
    const QSignalBlocker blocker(VScrollBar.data());
    VScrollBar->setEnabled(true);
    const int32_t lastPage = GetLastPageOffset();
    VScrollBar->setMaximum(lastPage);
    // Never 0: the bar sizes its thumb by the page over the range and the page.
    VScrollBar->setPageStep(std::max(GetTextByteSize() - lastPage, 1));
    UpdateVScrollBar();
}

void TextEditorModel::UpdateVScrollBar() {
    if (!VScrollBar)
        return;
    const QSignalBlocker blocker(VScrollBar.data());
    VScrollBar->setValue(Layout.DisplayOffset);
    VScrollBar->OldValue = Layout.DisplayOffset;
}

void TextEditorModel::ResetHScrollBar() {
    if (!HScrollBar)
        return;
    const QSignalBlocker blocker(HScrollBar.data());
    if (Layout.WrapText) {
        HScrollBar->setEnabled(false);
        return;
    }
    HScrollBar->setEnabled(true);
    const int32_t width = Surface.GetWidth();
    HScrollBar->setMaximum(Layout.GetNoWrapWidth() - width - 2 * Layout.HCushion);
    HScrollBar->setPageStep(width - kBarPageMargin);
    UpdateHScrollBar();
}

void TextEditorModel::UpdateHScrollBar() {
    if (!HScrollBar)
        return;
    const QSignalBlocker blocker(HScrollBar.data());
    HScrollBar->setValue(HScroll);
}

void TextEditorModel::UpdateScrollBars() {
    UpdateVScrollBar();
    UpdateHScrollBar();
}
