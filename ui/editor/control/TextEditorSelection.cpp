// The selection and hit testing. The selection is one byte range; a caret at an offset that ends a
// wrapped row and begins the next stands at the end of the upper row while CursorTop is set, and
// after a line break always at the start of the next row. Hit tests map a point of the control to
// the nearest character boundary of the visible rows.
#include "ui/editor/control/TextEditorModel.h"

#include "core/text/BlockLock.h"
#include "core/text/binding/RunemillBreaks.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/EditorWords.h"
#include "ui/editor/control/iEditorSurface.h"
#include "ui/editor/model/EditorOffsets.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

} // namespace

void TextEditorModel::SetSelection(const cPoint& selection, bool scroll) {
    SetSelection(selection.Start, selection.Finish, scroll, false);
}

// The old caret is cleared and wasRange is read before the buffer takes the new range; read
// afterwards, it would describe the new selection and a vanished highlight could stay on screen.
// showFinish picks which end is scrolled into view.
void TextEditorModel::SetSelection(int32_t start, int32_t finish, bool scroll, bool showFinish) {
    fitSelection(start, finish);
    cursorClear();
    const bool wasRange = selStart() != selFinish();
    Buffer.SetSelection(start, finish, scroll, this);
    showSelection(wasRange, scroll, showFinish);
}

// Sends the buffer's own selection through the fitting again, so that ends which no longer suit
// the text or the layout are corrected.
void TextEditorModel::SelectionSet(bool scroll) {
    int32_t start = selStart();
    int32_t finish = selFinish();
    fitSelection(start, finish);
    Buffer.SetSelection(start, finish, scroll, this);
    // The caret and highlight drawn before are not known here: everything is drawn again.
    showSelection(true, scroll, false);
}

// Corrects both ends in place. A missing or empty block forces 0, 0, so the steps below can rely
// on a block that holds text.
void TextEditorModel::fitSelection(int32_t& start, int32_t& finish) const {
    if (!block() || block()->GetSize() == 0) {
        start = finish = 0;
        return;
    }
    EditorOffsets::Normalize(*block(), start, finish);
    // No caret or selection end stands inside a visible grapheme cluster.
    const bool caret = start == finish;
    start = Layout.CellStart(start);
    // A range widens outward to whole clusters, but a caret must stay a caret: moving its finish
    // separately would turn a caret inside a cluster into a selection of that cluster.
    finish = caret ? start : Layout.CellFinish(finish);
    start = EditorOffsets::OutsideCrLf(*block(), start);
    finish = EditorOffsets::OutsideCrLf(*block(), finish);
}

// Runs after the buffer holds the new selection, since it reads both ends from there. The anchor
// restarts at start on each call.
void TextEditorModel::showSelection(bool redraw, bool scroll, bool showFinish) {
    const int32_t start = selStart();
    const int32_t finish = selFinish();
    SelAnchor = start;
    if (scroll) {
        // A caret that moves within the view needs no full redraw, only CursorDraw below. Scrolled
        // rows, an old highlight or a new range do need one.
        const bool scrolled = ScrollIntoView(showFinish ? finish : start);
        if (scrolled || redraw || start != finish)
            Surface.Redraw(true);
    } else {
        Surface.Redraw(true);
    }
    UpdateScrollBars();
    if (start == finish)
        Surface.CursorDraw(true);
}

// Goes straight to the buffer: 0 and the text size need no fitting, and the view stays where it
// is.
void TextEditorModel::SelectAll() {
    if (!block())
        return;
    Buffer.SetSelection(0, GetTextByteSize(), false, this);
    Surface.Redraw(true);
}

void TextEditorModel::SelectRemaining() {
    if (!block())
        return;
    Buffer.SetSelection(selStart(), GetTextByteSize(), false, this);
    Surface.Redraw(true);
}

// The search starts from the current selection and writes its result into start and finish. They
// are applied only when it succeeds; otherwise the selection stays.
void TextEditorModel::SelectWord(int32_t) {
    const int32_t size = GetTextByteSize();
    if (size == 0)
        return;
    int32_t start = selStart();
    int32_t finish = selFinish();
    bool found = false;
    if (Runemill::SearchBreaks(*block(), 0, size, EditorWords::Breaks(), false,
                               EditorWords::Breaks(), false, start, finish, found, *this))
        SetSelection(start, finish, true, false);
}

// The step goes by character first, then out to the cell's edge, so a cluster of several
// characters is crossed whole. Backspace relies on this, as forward delete does on NextCellOffset.
int32_t TextEditorModel::PrevCellOffset(int32_t offset, bool crLfAsOne) {
    return Layout.CellStart(Runemill::GetPrevCharOffset(*block(), offset, crLfAsOne));
}

int32_t TextEditorModel::NextCellOffset(int32_t offset, bool crLfAsOne) {
    return Layout.CellFinish(Runemill::GetNextCharOffset(*block(), offset, crLfAsOne));
}

// Maps any point to an offset, clamping those outside the rows. side is -1 at the row's first
// offset, 1 at its last finish and 0 between; without rows it is left as the caller set it.
int32_t TextEditorModel::FindNearestOffset(int32_t x, int32_t y, int32_t& side) const {
    const auto& rows = Layout.Rows;
    if (rows.empty())
        return 0;
    const int32_t rowHeight = Layout.GetRowHeight();
    // Division truncates toward zero: with rows 20 high, y = -5 still hits row 0, and the index
    // turns negative from y = -20.
    const int32_t index = rowHeight == 0 ? 0 : y / rowHeight;
    x += HScroll;
    if (index < 0) {
        side = -1;
        return 0;
    }
    if (size_t(index) >= rows.size() || rows[size_t(index)]->Cells.empty()) {
        side = -1;
        return GetTextByteSize();
    }
    const cTERow& row = *rows[size_t(index)];
    const int32_t offset = row.FindNearestOffset(x);
    side = offset == row.GetFirstOffset() ? -1 : offset == row.GetLastFinish() ? 1 : 0;
    return offset;
}

int32_t TextEditorModel::FindNearestOffset(int32_t x, int32_t y) const {
    int32_t side = 0;
    return FindNearestOffset(x, y, side);
}

// Unlike FindNearestOffset, this does not clamp: a point outside the rows gives nullptr, which the
// two callers below turn into an empty string and -1.
const cTECell* TextEditorModel::FindNearestCell(int32_t x, int32_t y) const {
    const auto& rows = Layout.Rows;
    const int32_t rowHeight = Layout.GetRowHeight();
    const int32_t index = rowHeight == 0 ? 0 : y / rowHeight;
    if (rows.empty() || index < 0 || size_t(index) >= rows.size())
        return nullptr;
    return rows[size_t(index)]->FindNearestCell(x + HScroll);
}

std::string TextEditorModel::GetCharacterAtPoint(int32_t x, int32_t y) const {
    const cTECell* cell = FindNearestCell(x, y);
    return cell ? cell->Char : std::string();
}

int32_t TextEditorModel::GetCodeAtPoint(int32_t x, int32_t y) const {
    const cTECell* cell = FindNearestCell(x, y);
    return cell ? cell->Code : -1;
}

// An offset shared by two wrapped rows is ambiguous by itself, so CursorTop goes along to settle
// which row is meant.
cTERow* TextEditorModel::FindRowWithOffset(int32_t offset, bool useFinish) const {
    return Layout.FindRowWithOffset(offset, useFinish, CursorTop, GetTextByteSize());
}

// lineBreakStart is written only when the result is true.
bool TextEditorModel::IsLineBreakBehind(int32_t offset, int32_t& lineBreakStart) const {
    if (!block() || block()->GetSize() == 0)
        return false;
    offset = std::min(offset, GetTextByteSize());
    BlockReadLock lock(*block(), offset - 2, offset);
    const std::string_view text = lock.text();
    // The pair is tested first so that CR LF counts as one break: in "ab\r\n", offset 4 gives 2,
    // where the single test below would give 3.
    if (offset >= 2 && text[size_t(offset) - 2] == kCR && text[size_t(offset) - 1] == kLF) {
        lineBreakStart = offset - 2;
        return true;
    }
    if (offset >= 1 && (text[size_t(offset) - 1] == kCR || text[size_t(offset) - 1] == kLF)) {
        lineBreakStart = offset - 1;
        return true;
    }
    return false;
}

// The caret is cleared first because the flag decides which row it stands on.
void TextEditorModel::SetCursorTop(bool top) {
    cursorClear();
    CursorTop = top;
}

void TextEditorModel::CheckCursorTop(int32_t offset) {
    if (!block())
        return;
    int32_t before = 0;
    // After a line break the caret belongs to the next row, so the flag is set only when no break
    // precedes offset.
    SetCursorTop(!IsLineBreakBehind(offset, before));
}
