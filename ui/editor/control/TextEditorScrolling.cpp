// Vertical scrolling. The position is the byte offset DisplayOffset of the first row, so a
// scroll finds another row start: a jump lays every row out again; a step moves the pixels by one
// row and lays out at most one row. A row above is found as a jump finds it, from a line start
// before the anchor, so scrolling up shows the same rows as a jump to the same place and never
// begins a row with the LF of a CR LF pair.
#include "ui/editor/control/TextEditorModel.h"

#include "common/ScopeGuard.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/iEditorSurface.h"

#include <algorithm>

void TextEditorModel::ScrollToOffset(int32_t offset, bool showColumn) {
    Reset(offset, false, true, showColumn);
    // Near the end a jump shows the whole last page, not the last rows alone.
    const int32_t lastPage = GetLastPageOffset();
    if (Layout.DisplayOffset > lastPage)
        Reset(lastPage, true, true, false);
}

int32_t TextEditorModel::GetLastPageOffset() {
    const int32_t rowHeight = Layout.GetRowHeight();
    if (!block() || GetTextByteSize() == 0 || rowHeight <= 0)
        return 0;
    // The page ends with the row that holds the last byte and the empty row after the text;
    // the rows above are found as a step up finds them.
    const int32_t wholeRows = std::max(Surface.GetHeight() / rowHeight, 1);
    int32_t top = Layout.GetLineOffset(*block(), GetTextByteSize());
    for (int32_t above = wholeRows - 2; above > 0 && top > 0; --above)
        top = std::max(Layout.GetLineOffset(*block(), top - 1), 0);
    return top;
}

void TextEditorModel::ScrollLineDown() {
    if (!block() || Layout.Rows.size() < 2)
        return;
    const cTERow* last = Layout.GetLastRow();
    cursorClear();
    if (last->Cells.empty())
        return;
    const int32_t next = last->GetLastFinish();
    const int32_t size = GetTextByteSize();
    Layout.Rows.erase(Layout.Rows.begin());
    Layout.DisplayOffset = Layout.Rows.front()->GetFirstOffset();
    if (next < size)
        layoutOneRow(next, false);
    Surface.ScrollOffscreen(Layout.GetRowHeight());
    if (next < size)
        Surface.RedrawRow(int32_t(Layout.Rows.size()) - 1, false);
    Surface.Refresh();
    UpdateScrollBars();
}

void TextEditorModel::ScrollLineUp() {
    if (!block() || Layout.DisplayOffset <= 0)
        return;
    cursorClear();
    const int32_t top = Layout.GetLineOffset(*block(), Layout.DisplayOffset - 1);
    Reset(std::max(top, 0), true, true, false);
}

void TextEditorModel::ScrollPageDown() {
    cursorClear();
    if (!block() || Layout.Rows.empty())
        return;
    const size_t n = Layout.Rows.size() - 1;
    const cTERow& row = *Layout.Rows[n == 0 ? 0 : n - 1];
    if (row.Cells.empty())
        return;
    Reset(row.GetFirstOffset(), true, true, false);
}

void TextEditorModel::ScrollPageUp() {
    if (!block() || Layout.DisplayOffset <= 0)
        return;
    cursorClear();
    // Two bytes back per row, so a row of one lone line break is passed in the same repetition.
    int32_t top = Layout.DisplayOffset;
    for (int32_t k = Layout.GetMaxDisplayRows(); k > 0; --k) {
        top = Layout.GetLineOffset(*block(), top - 2);
        if (top <= 0) {
            top = 0;
            break;
        }
    }
    Reset(top, true, true, false);
}

void TextEditorModel::ScrollLineDownDirect() {
    if (!block())
        return;
    auto& rows = Layout.Rows;
    if (!rows.empty() && int32_t(rows.size()) - 1 >= Layout.GetMaxDisplayRows())
        rows.pop_back();
    const cTERow* last = Layout.GetLastRow();
    if (!last)
        return;
    const int32_t n = int32_t(rows.size()) - 1;
    if (n < (last->Cells.empty() ? 2 : 1))
        return;
    rows.erase(rows.begin());
    Layout.DisplayOffset = rows.front()->GetFirstOffset();
    const int32_t size = GetTextByteSize();
    const int32_t next = last->Cells.empty() ? size : last->GetLastFinish();
    Surface.ScrollOffscreen(Layout.GetRowHeight());
    // The bottom edge cut the old last row; it now shows whole.
    Surface.RedrawRow(n - 1, false);
    if (next < size) {
        layoutOneRow(next, false);
        Surface.RedrawRow(n, false);
    }
    Surface.FlushScreenBuffer(0, Layout.GetRowsHeight());
    UpdateScrollBars();
}

void TextEditorModel::ScrollLineUpDirect() {
    if (!block() || Layout.DisplayOffset <= 0 || Layout.Rows.empty())
        return;
    Surface.ScrollOffscreen(-Layout.GetRowHeight());
    const int32_t top = std::max(Layout.GetLineOffset(*block(), Layout.DisplayOffset - 1), 0);
    layoutOneRow(top, true);
    Layout.DisplayOffset = top;
    Surface.RedrawRow(0, false);
    while (int32_t(Layout.Rows.size()) - 1 > Layout.GetMaxDisplayRows())
        Layout.Rows.pop_back();
    Surface.FlushScreenBuffer(0, Layout.GetRowsHeight());
    UpdateScrollBars();
}

void TextEditorModel::BeginDirectSteps() {
    DoPaintEvents = false;
    Surface.CursorEnableBlink(false);
}

void TextEditorModel::EndDirectSteps(bool relayout) {
    DoPaintEvents = true;
    Surface.CursorEnableBlink(true);
    if (relayout)
        Reset(Layout.DisplayOffset, true, false, false);
}

void TextEditorModel::ScrollLinesDown(int32_t count) {
    BeginDirectSteps();
    ScopeGuard end([this] { EndDirectSteps(false); });
    for (int32_t i = 0; i < count; ++i)
        ScrollLineDownDirect();
    end.dismiss();
    EndDirectSteps(true);
}

void TextEditorModel::ScrollLinesUp(int32_t count) {
    BeginDirectSteps();
    ScopeGuard end([this] { EndDirectSteps(false); });
    for (int32_t i = 0; i < count; ++i)
        ScrollLineUpDirect();
    end.dismiss();
    EndDirectSteps(true);
}

bool TextEditorModel::ScrollIntoView(int32_t offset) {
    cursorClear();
    const cTERow* last = Layout.GetLastRow();
    const int32_t n = int32_t(Layout.Rows.size()) - 1;
    const bool lastCut = Surface.GetHeight() < (n + 1) * Layout.GetRowHeight();
    if (last && lastCut && !last->Cells.empty() && last->GetFirstOffset() <= offset &&
        offset <= last->GetLastFinish()) {
        ScrollLineDown();
        if (!Layout.WrapText)
            ScrollIntoViewH(offset);
        UpdateScrollBars();
        return true;
    }
    if (Layout.DisplayOffset <= offset &&
        offset <= Layout.GetLastDisplayFinish(GetTextByteSize())) {
        if (!Layout.WrapText)
            ScrollIntoViewH(offset);
        UpdateScrollBars();
        return false;
    }
    ScrollToOffset(offset, true);
    return true;
}

void TextEditorModel::ScrollToSelection(bool jump) {
    if (!block())
        return;
    if (jump)
        ScrollToOffset(selStart(), true);
    else
        ScrollIntoView(selStart());
}

void TextEditorModel::ScrollHomeDocument(bool moveCaret) {
    cursorClear();
    if (moveCaret)
        SetSelection(0, 0, true, false);
    else
        Reset(0, true, true, true);
}

void TextEditorModel::ScrollEndDocument(bool moveCaret) {
    const int32_t size = GetTextByteSize();
    cursorClear();
    if (size == 0)
        ScrollHomeDocument(moveCaret);
    else if (moveCaret)
        SetSelection(size, size, true, false);
    else
        Reset(size, false, true, true);
}

void TextEditorModel::ScrollHomeLine(bool moveCaret) {
    const int32_t home = rowHome(selStart());
    cursorClear();
    if (moveCaret) {
        SetCursorTop(false);
        SetSelection(home, home, true, false);
    } else {
        ScrollIntoView(home);
    }
}

void TextEditorModel::ScrollEndLine(bool moveCaret) {
    ScrollIntoView(selFinish());
    cursorClear();
    const cTERow* row = FindRowWithOffset(selFinish(), true);
    if (!row) {
        ScrollEndDocument(true);
        return;
    }
    // The empty row after a final line break ends at the text's end, not at 0, and its caret
    // stays there rather than going back before the break that ends the row above.
    const bool emptyRow = row->Cells.empty();
    int32_t end = emptyRow ? selFinish() : row->GetLastFinish();
    if (!moveCaret) {
        ScrollIntoView(end);
        return;
    }
    int32_t before = end;
    if (!emptyRow && IsLineBreakBehind(end, before))
        end = before;
    SetCursorTop(true);
    SetSelection(end, end, true, false);
}
