// The navigation keys: Home, End and the page keys scroll or select, the arrows move the caret or
// with Shift the free end of the selection. Every row edge (after a wrap or a line break) has two
// caret places, the end of the upper row and the start of the lower one; Left and Right first
// move between them and only then step over a character. Up and Down keep the character count
// from the row start. Without a text block the keys are taken and do nothing.
#include "ui/editor/control/TextEditorModel.h"

#include "core/text/BlockLock.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/EditorWords.h"
#include "ui/editor/control/iEditorSurface.h"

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
    return SelStart == SelFinish ? SelStart : SelAnchor;
}

int32_t TextEditorModel::selectionFreeEnd() const {
    return SelFinish == selectionAnchor() ? SelStart : SelFinish;
}

void TextEditorModel::selectTo(int32_t target, bool extend) {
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
    if (!TextBlock)
        return true;
    const int32_t size = GetTextByteSize();
    const int32_t moving = selectionFreeEnd();
    switch (key.nav) {
    case Nav::Home:
        if (key.command)
            selectTo(0, key.shift);
        else if (key.shift)
            selectTo(Layout.GetRowHome(moving, CursorTop, size), true);
        else
            ScrollHomeLine(true);
        break;
    case Nav::End:
        if (key.command)
            selectTo(size, key.shift);
        else if (key.shift)
            selectTo(rowEndBeforeBreak(moving), true);
        else
            ScrollEndLine(true);
        break;
    default:
        movePage(key.nav == Nav::PageDown, key.shift);
        break;
    }
    return true;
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
    int32_t rowAt = -1;
    int32_t column = 0;
    for (size_t i = 0; i < Layout.Rows.size() && rowAt < 0; ++i) {
        column = Layout.Rows[i]->GetColumn(moving);
        if (column >= 0)
            rowAt = int32_t(i);
    }
    const int32_t before = Layout.DisplayOffset;
    if (down)
        ScrollPageDown();
    else
        ScrollPageUp();
    int32_t target = down ? GetTextByteSize() : 0;
    if (Layout.DisplayOffset != before && rowAt >= 0 && size_t(rowAt) < Layout.Rows.size() &&
        !Layout.Rows[size_t(rowAt)]->Cells.empty())
        target = Layout.Rows[size_t(rowAt)]->GetColumnOffset(column);
    selectTo(target, extend);
}

bool TextEditorModel::keyArrowKeys(const EditorKey& key) {
    if (key.nav != Nav::Left && key.nav != Nav::Right && key.nav != Nav::Up && key.nav != Nav::Down)
        return false;
    if (key.command && (key.nav == Nav::Up || key.nav == Nav::Down))
        return false;
    if (!TextBlock)
        return true;
    if (key.command) {
        keyWordMove(key.nav == Nav::Right, key.shift);
        return true;
    }
    int32_t start = SelStart;
    int32_t finish = SelFinish;
    const int32_t anchor = selectionAnchor();
    cursorClear();
    if (!key.shift) {
        switch (key.nav) {
        case Nav::Left:
            if (IsEdgeOffset(start) && !CursorTop) {
                CursorTop = true;
            } else {
                start = PrevCellOffset(start);
                CursorTop = false;
            }
            SetSelection(start, start, true, false);
            break;
        case Nav::Right:
            if (finish == GetTextByteSize()) {
                CheckCursorTop(finish);
            } else if (finish > 0 && IsEdgeOffset(finish) && CursorTop) {
                CursorTop = false;
            } else {
                finish = NextCellOffset(finish);
                CursorTop = true;
            }
            SetSelection(finish, finish, true, false);
            break;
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
    case Nav::Right:
        moving = key.nav == Nav::Left ? PrevCellOffset(moving) : NextCellOffset(moving);
        SetSelection(start, finish, true, anchor < finish);
        break;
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

void TextEditorModel::keyWordMove(bool forward, bool extend) {
    const int32_t from = extend ? selectionFreeEnd() : forward ? SelFinish : SelStart;
    int32_t target = from;
    {
        BlockReadLock lock(*TextBlock);
        target = forward ? EditorWords::NextWordStart(lock.text(), from)
                         : EditorWords::PrevWordStart(lock.text(), from);
    }
    CheckCursorTop(target);
    selectTo(target, extend);
}

int32_t TextEditorModel::GetColumn(int32_t offset) const {
    for (const auto& row : Layout.Rows) {
        const int32_t column = row->GetColumn(offset);
        if (column >= 0)
            return column;
    }
    return 0;
}

void TextEditorModel::MoveCursorColumnUp(int32_t offset, int32_t anchor) {
    ScrollIntoView(offset);
    if (Layout.Rows.size() == 1)
        ScrollLineUp();
    const auto& rows = Layout.Rows;
    const bool atEnd = offset == GetTextByteSize();
    int32_t found = -1;
    int32_t column = -1;
    for (size_t i = 0; i < rows.size() && found < 0; ++i) {
        column = rows[i]->GetColumn(offset);
        if (column < 0 && atEnd && i + 1 == rows.size())
            column = !rows[i]->Cells.empty() ? rows[i]->GetLastColumn()
                     : i > 0                 ? rows[i - 1]->GetLastColumn()
                                             : -1;
        if (column >= 0)
            found = int32_t(i);
    }
    if (found < 0)
        return;
    const cTERow& caretRow = *rows[size_t(found)];
    if (!caretRow.Cells.empty() && caretRow.GetFirstOffset() == 0)
        return;
    const cTERow* target = nullptr;
    if (found == 0) {
        ScrollLineUp();
        target = Layout.Rows.front().get();
    } else {
        target = rows[size_t(found) - 1].get();
    }
    const int32_t moved = target->GetColumnOffset(column);
    if (anchor == -1)
        SetSelection(moved, moved, true, false);
    else
        SetSelection(anchor, moved, true, anchor < moved);
}

void TextEditorModel::MoveCursorColumnDown(int32_t offset, int32_t anchor) {
    ScrollIntoView(offset);
    const auto& rows = Layout.Rows;
    int32_t found = -1;
    int32_t column = -1;
    for (size_t i = 0; i < rows.size() && found < 0; ++i) {
        column = rows[i]->GetColumn(offset);
        if (column >= 0)
            found = int32_t(i);
    }
    if (found < 0)
        return;
    const int32_t caretFinish = rows[size_t(found)]->GetLastFinish();
    const cTERow* target = nullptr;
    if (size_t(found) + 1 < rows.size()) {
        target = rows[size_t(found) + 1].get();
    } else {
        ScrollLineDown();
        if (caretFinish >= GetTextByteSize())
            return;
        target = Layout.GetLastRow();
    }
    const int32_t moved = target->Cells.empty() ? caretFinish : target->GetColumnOffset(column);
    if (anchor == -1)
        SetSelection(moved, moved, true, false);
    else
        SetSelection(anchor, moved, true, anchor < moved);
}

bool TextEditorModel::IsEdgeOffset(int32_t offset) const {
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row)
        return false;
    return row->Cells.empty() || offset == row->GetFirstOffset() || offset == row->GetLastFinish();
}
