// The navigation keys: Home, End and the page keys scroll or select, the arrows move the caret or
// with Shift the free end of the selection. The place after a line break is the start of the next
// row; only a wrap gives an offset two caret places, the end of the upper row and the start of the
// lower one, and CursorTop says which one the free end takes: every move sets it. Left and Right
// first move between the two and only then step over a character; on a shaped row (right-to-left
// or mixed scripts) they move to the place next to the caret on the screen. Up and Down keep the
// character count from the row start. Without a text block the keys are taken and do nothing.
#include "ui/editor/control/TextEditorModel.h"

#include "core/text/BlockLock.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/EditorWords.h"
#include "ui/editor/control/iEditorSurface.h"

#include <algorithm>
#include <optional>

using Nav = EditorKey::Nav;

bool TextEditorModel::Event_KeyDown(const EditorKey& key) {
    if (keyScrollKeys(key) || keyArrowKeys(key) || keyEditKeys(key))
        return true;
    // Ctrl keys belong to the menus; Alt never types, so an Alt+letter reaches the menubar's
    // access letters instead.
    if (keyCommandKeys(key))
        return true;
    return !key.option && keyTypeKey(key.text);
}

int32_t TextEditorModel::selectionAnchor() const {
    return selStart() == selFinish() ? selStart() : SelAnchor;
}

int32_t TextEditorModel::selectionFreeEnd() const {
    return selFinish() == selectionAnchor() ? selStart() : selFinish();
}

void TextEditorModel::selectTo(int32_t target, bool extend, bool atRowEnd) {
    SetCursorTop(atRowEnd);
    if (!extend) {
        SetSelection(target, target, true, false);
        return;
    }
    const int32_t anchor = selectionAnchor();
    SetSelection(anchor, target, true, anchor < target);
    SelAnchor = anchor;
}

bool TextEditorModel::keyScrollKeys(const EditorKey& key) {
    if (key.nav != Nav::Home && key.nav != Nav::End && key.nav != Nav::PageUp &&
        key.nav != Nav::PageDown)
        return false;
    if (!block())
        return true;
    const int32_t size = GetTextByteSize();
    const int32_t moving = selectionFreeEnd();
    switch (key.nav) {
    case Nav::Home:
        if (key.command)
            selectTo(0, key.shift, false);
        else if (key.shift)
            selectTo(rowHome(moving), true, false);
        else
            ScrollHomeLine(true);
        break;
    case Nav::End:
        if (key.command)
            selectTo(size, key.shift, true);
        else if (key.shift)
            selectTo(rowEndBeforeBreak(moving), true, true);
        else
            ScrollEndLine(true);
        break;
    default:
        movePage(key.nav == Nav::PageDown, key.shift);
        break;
    }
    return true;
}

int32_t TextEditorModel::rowHome(int32_t offset) {
    ScrollIntoView(offset);
    return Layout.GetRowHome(offset, CursorTop, GetTextByteSize());
}

int32_t TextEditorModel::rowEndBeforeBreak(int32_t offset) {
    ScrollIntoView(offset);
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row || row->Cells.empty())
        return offset;
    int32_t end = row->GetLastFinish();
    int32_t before = end;
    if (IsLineBreakBehind(end, before))
        end = before;
    return end;
}

void TextEditorModel::movePage(bool down, bool extend) {
    const int32_t moving = selectionFreeEnd();
    ScrollIntoView(moving);
    // The caret keeps its place on the screen: the same row and column of the next page.
    int32_t column = 0;
    const int32_t rowAt = caretRow(moving, column);
    const int32_t before = Layout.DisplayOffset;
    if (down)
        ScrollPageDown();
    else
        ScrollPageUp();
    const int32_t size = GetTextByteSize();
    int32_t target = down ? size : 0;
    if (Layout.DisplayOffset != before && rowAt >= 0 && size_t(rowAt) < Layout.Rows.size() &&
        !Layout.Rows[size_t(rowAt)]->Cells.empty())
        target = Layout.Rows[size_t(rowAt)]->GetColumnOffset(column);
    selectTo(target, extend, target == size);
}

bool TextEditorModel::keyArrowKeys(const EditorKey& key) {
    if (key.nav != Nav::Left && key.nav != Nav::Right && key.nav != Nav::Up && key.nav != Nav::Down)
        return false;
    if (key.command && (key.nav == Nav::Up || key.nav == Nav::Down))
        return false;
    if (!block())
        return true;
    if (key.command) {
        keyWordMove(key.nav == Nav::Right, key.shift);
        return true;
    }
    int32_t start = selStart();
    int32_t finish = selFinish();
    const int32_t anchor = selectionAnchor();
    const bool right = key.nav == Nav::Right;
    cursorClear();
    if (!key.shift) {
        switch (key.nav) {
        case Nav::Left:
        case Nav::Right: {
            int32_t caret = selectionSide(right);
            bool forward = right;
            if (!visualStep(caret, right, forward))
                caret = forward ? stepForward(caret) : stepBack(caret);
            SetSelection(caret, caret, true, false);
            break;
        }
        case Nav::Up:
            MoveCursorColumnUp(start, -1);
            break;
        default:
            MoveCursorColumnDown(finish, -1);
            break;
        }
        return true;
    }
    const bool moveStart = finish == anchor;
    int32_t& moving = moveStart ? start : finish;
    switch (key.nav) {
    case Nav::Left:
    case Nav::Right: {
        bool forward = right;
        if (!visualStep(moving, right, forward)) {
            moving = forward ? NextCellOffset(moving) : PrevCellOffset(moving);
            CursorTop = forward;
        }
        SetSelection(start, finish, true, anchor < finish);
        break;
    }
    case Nav::Up:
        MoveCursorColumnUp(moving, anchor);
        break;
    default:
        MoveCursorColumnDown(moving, anchor);
        break;
    }
    SelAnchor = anchor;
    return true;
}

int32_t TextEditorModel::selectionSide(bool right) const {
    const cTERow* row = FindRowWithOffset(selStart(), true);
    if (selStart() == selFinish() || !row || !row->IsShaped() ||
        row != FindRowWithOffset(selFinish(), true))
        return right ? selFinish() : selStart();
    const bool finishRight = row->GetOffsetFinishX(selStart()) < row->GetOffsetFinishX(selFinish());
    return finishRight == right ? selFinish() : selStart();
}

int32_t TextEditorModel::stepBack(int32_t offset) {
    // At a wrap, first from the start of the lower row to the end of the upper one.
    if (IsEdgeOffset(offset) && !CursorTop) {
        CursorTop = true;
        return offset;
    }
    CursorTop = false;
    return PrevCellOffset(offset);
}

int32_t TextEditorModel::stepForward(int32_t offset) {
    if (offset == GetTextByteSize()) {
        CheckCursorTop(offset);
        return offset;
    }
    if (IsEdgeOffset(offset) && CursorTop) {
        CursorTop = false;
        return offset;
    }
    CursorTop = true;
    return NextCellOffset(offset);
}

bool TextEditorModel::visualStep(int32_t& offset, bool right, bool& forward) {
    forward = right;
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row || !row->IsShaped())
        return false;
    if (const std::optional<int32_t> next = row->VisualNeighbour(offset, right)) {
        offset = *next;
        // A place inside the row, or its end: never the start of the row below.
        CursorTop = offset != row->GetFirstOffset();
        return true;
    }
    // At either end of the row on the screen the caret leaves the row in reading order.
    forward = offset != row->GetFirstOffset();
    return false;
}

void TextEditorModel::keyWordMove(bool forward, bool extend) {
    const int32_t from = extend ? selectionFreeEnd() : forward ? selFinish() : selStart();
    int32_t target = from;
    {
        // Each search reads on one side of from only.
        BlockReadLock lock(*block(), forward ? from : 0, forward ? GetTextByteSize() : from);
        target = forward ? EditorWords::NextWordStart(lock.text(), from)
                         : EditorWords::PrevWordStart(lock.text(), from);
    }
    selectTo(target, extend, target == GetTextByteSize());
}

int32_t TextEditorModel::GetColumn(int32_t offset) const {
    for (const auto& row : Layout.Rows) {
        const int32_t column = row->GetColumn(offset);
        if (column >= 0)
            return column;
    }
    return 0;
}

int32_t TextEditorModel::caretRow(int32_t offset, int32_t& column) const {
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row)
        return -1;
    column = row->GetColumn(offset);
    if (column < 0)
        column = std::max(row->GetLastColumn(), 0);
    return rowIndex(row);
}

void TextEditorModel::MoveCursorColumnUp(int32_t offset, int32_t anchor) {
    ScrollIntoView(offset);
    if (Layout.Rows.size() == 1)
        ScrollLineUp();
    int32_t column = 0;
    const int32_t found = caretRow(offset, column);
    if (found < 0)
        return;
    const cTERow& caret = *Layout.Rows[size_t(found)];
    if (!caret.Cells.empty() && caret.GetFirstOffset() == 0)
        return;
    const cTERow* target = nullptr;
    if (found == 0) {
        ScrollLineUp();
        target = Layout.Rows.front().get();
    } else {
        target = Layout.Rows[size_t(found) - 1].get();
    }
    moveToColumn(target->GetColumnOffset(column), anchor);
}

void TextEditorModel::MoveCursorColumnDown(int32_t offset, int32_t anchor) {
    ScrollIntoView(offset);
    const int32_t size = GetTextByteSize();
    int32_t column = 0;
    const int32_t found = caretRow(offset, column);
    if (found < 0 || offset >= size)
        return;
    const int32_t caretFinish = Layout.Rows[size_t(found)]->GetLastFinish();
    const cTERow* target = nullptr;
    if (size_t(found) + 1 < Layout.Rows.size()) {
        target = Layout.Rows[size_t(found) + 1].get();
    } else {
        ScrollLineDown();
        if (caretFinish >= size)
            return;
        target = Layout.GetLastRow();
    }
    moveToColumn(target->Cells.empty() ? caretFinish : target->GetColumnOffset(column), anchor);
}

void TextEditorModel::moveToColumn(int32_t offset, int32_t anchor) {
    // A column of another row is a cell start of that row: at a wrap, the lower row's start.
    SetCursorTop(false);
    if (anchor == -1)
        SetSelection(offset, offset, true, false);
    else
        SetSelection(anchor, offset, true, anchor < offset);
}

bool TextEditorModel::IsEdgeOffset(int32_t offset) const {
    for (const auto& row : Layout.Rows)
        if (!row->Cells.empty() && row->GetLastFinish() == offset)
            return !row->EndsWithLineBreak() && offset < GetTextByteSize();
    return false;
}
