// The navigation keys: Home, End and the page keys scroll or select, the arrows move the caret or
// with Shift the free end of the selection. Every row edge (after a wrap or a line break) has two
// caret places, the end of the upper row and the start of the lower one; Left and Right first
// move between them and only then step over a character. Up and Down keep the character count
// from the row start. Without a text block the keys are taken and do nothing.
#include "TextEditorModel.h"

#include "RunemillCharacters.h"
#include "iEditorSurface.h"
#include "osMemoryBlock.h"

using Nav = EditorKey::Nav;

bool TextEditorModel::Event_KeyDown(const EditorKey& key) {
    return keyScrollKeys(key) || keyCommandKeys(key) || keyArrowKeys(key) ||
           keyEditKeys(key.text) || keyTypeKey(key.text);
}

bool TextEditorModel::keyScrollKeys(const EditorKey& key) {
    if (key.nav != Nav::Home && key.nav != Nav::End && key.nav != Nav::PageUp &&
        key.nav != Nav::PageDown)
        return false;
    if (!TextBlock)
        return true;
    const bool extend = key.shift && SelStart == SelFinish;
    const int32_t size = GetTextByteSize();
    switch (key.nav) {
    case Nav::Home:
        if (extend)
            SetSelection(key.option ? 0 : Layout.GetRowHome(SelStart, CursorTop, size), SelFinish,
                         false, false);
        else if (key.option)
            ScrollHomeDocument(true);
        else
            ScrollHomeLine(true);
        break;
    case Nav::End:
        if (extend)
            SetSelection(SelStart, key.option ? size : Layout.GetRowEnd(SelFinish, CursorTop, size),
                         false, false);
        else if (key.option)
            ScrollEndDocument(true);
        else
            ScrollEndLine(true);
        break;
    case Nav::PageUp:
        ScrollPageUp();
        break;
    default:
        ScrollPageDown();
        break;
    }
    return true;
}

bool TextEditorModel::keyArrowKeys(const EditorKey& key) {
    if (key.nav != Nav::Left && key.nav != Nav::Right && key.nav != Nav::Up && key.nav != Nav::Down)
        return false;
    if (!TextBlock)
        return true;
    int32_t start = SelStart;
    int32_t finish = SelFinish;
    const int32_t anchor = start == finish ? start : SelAnchor;
    cursorClear();
    osMemoryBlock& text = *TextBlock;
    if (!key.shift) {
        switch (key.nav) {
        case Nav::Left:
            if (IsEdgeOffset(start) && !CursorTop) {
                CursorTop = true;
            } else {
                start = Runemill::GetPrevCharOffset(text, start, true);
                CursorTop = false;
            }
            SetSelection(start, start, true, false);
            break;
        case Nav::Right:
            if (finish == GetTextByteSize()) {
                CheckCursorTop(finish);
            } else if (IsEdgeOffset(finish) && CursorTop) {
                CursorTop = false;
            } else {
                finish = Runemill::GetNextCharOffset(text, finish, true);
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
        moving = key.nav == Nav::Left ? Runemill::GetPrevCharOffset(text, moving, true)
                                      : Runemill::GetNextCharOffset(text, moving, true);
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
