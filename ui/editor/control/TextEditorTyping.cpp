// Typing and deleting. A character typed at a caret that fits its row is one new cell: the row
// is drawn again and only its strip shown, and the rows below shift their offsets. Anything else
// lays the view out again from its first row. Runs of typing and of deleting are tracked so that
// the owner hears once when a run starts, and after every edited key that the text changed. A key
// edits only while the control holds a free block and is not read-only; otherwise it changes
// nothing, tells nobody and sounds the alert.
#include "ui/editor/control/TextEditorModel.h"

#include "common/Utf8Text.h"
#include "core/text/BlockLock.h"
#include "core/text/binding/RunemillCharacters.h"
#include "core/text/osMemoryBlock.h"
#include "ui/editor/control/EditorWords.h"
#include "ui/editor/control/RowClusters.h"
#include "ui/editor/control/iEditorSurface.h"

namespace {

constexpr int32_t kTab = 9;
constexpr int32_t kLF = 10;
constexpr int32_t kCR = 13;
constexpr int32_t kBackspace = 8;
constexpr int32_t kForwardDelete = 127;
constexpr int32_t kFirstPrintable = 32;
constexpr int32_t kTyping = 1;
constexpr int32_t kDeleting = 2;

// The code of the text's first character; -1 for an empty text.
int32_t firstCode(std::string_view text) {
    if (text.empty())
        return -1;
    char32_t code = uint8_t(text[0]);
    Utf8Text::Decode(text, code);
    return int32_t(code);
}

bool isLineBreak(std::string_view text) {
    return text == "\r" || text == "\n" || text == "\r\n";
}

char byteAt(osMemoryBlock& block, int32_t offset) {
    return offset >= 0 && offset < block.GetSize() ? block.GetText(offset, 1)[0] : '\0';
}

} // namespace

bool TextEditorModel::mayEdit() {
    if (block() && block()->IsFree() && !ReadOnly)
        return true;
    Surface.Beep();
    return false;
}

bool TextEditorModel::keyTypeKey(const std::string& key) {
    const int32_t code = firstCode(key);
    if (code < 0 || (code < kFirstPrintable && code != kTab && code != kLF && code != kCR))
        return false;
    if (!mayEdit())
        return block() != nullptr;
    const int32_t start = selStart();
    const int32_t finish = selFinish();
    const int32_t caret = start + int32_t(key.size());
    CheckCursorTop(start);
    if (start == finish) {
        NotifyTyping(start, finish);
        if (Utf8Text::Split(key).size() == 1)
            TypeCharacterFast(key, start);
        else
            TypeCharacterNormal(key, start);
        SetSelection(caret, caret, true, false);
        CheckCursorTop(caret);
    } else {
        NotifyTypeOver();
        Buffer.Replace(start, finish, key, *this);
        CheckCursorTop(caret);
        // A selection that began above the view may have taken the first row's start with it.
        if (start < Layout.DisplayOffset)
            Reset(start, false, true, true);
        else
            Reset(Layout.DisplayOffset, true, true, true);
        SetSelection(caret, caret, true, false);
    }
    LastKeyStart = LastKeyFinish = caret;
    LastAction = kTyping;
    LastKeyRevision = Buffer.GetRevision();
    Surface.CursorDraw(true);
    NotifyChange();
    return true;
}

bool TextEditorModel::keyEditKeys(const EditorKey& key) {
    const int32_t code = firstCode(key.text);
    const bool deleting = code == kBackspace || code == kForwardDelete;
    // With Ctrl only the word deletions are edits; the other Ctrl keys are the menus'.
    if (key.command && !deleting)
        return false;
    cursorClear();
    if (isLineBreak(key.text)) {
        Surface.CursorEnableBlink(false);
        const bool taken = keyTypeKey(GetLineBreak());
        SetCursorTop(false);
        Surface.CursorEnableBlink(true);
        return taken;
    }
    if (!deleting)
        return false;
    if (!mayEdit() || GetTextByteSize() == 0)
        return true;
    int32_t start = selStart();
    int32_t finish = selFinish();
    keyDeleteResponse(code, start, finish, key.command);
    return true;
}

void TextEditorModel::keyDeleteResponse(int32_t code, int32_t& start, int32_t& finish, bool word) {
    cursorClear();
    if (start == finish) {
        NotifyDeleting(start, finish);
        if (word)
            FindWordDeleteSel(code == kBackspace, start, finish);
        else if (code == kBackspace)
            FindBackspaceSel(start, finish);
        else
            FindDeleteSel(start, finish);
        if (start < finish) {
            InsertText("", start, finish, false, true);
            CheckCursorTop(start);
            SetSelection(start, start, true, false);
        }
    } else {
        NotifyDeleteOver();
        ClearSelectedText();
    }
    LastKeyStart = LastKeyFinish = start;
    LastAction = kDeleting;
    LastKeyRevision = Buffer.GetRevision();
    Surface.CursorDraw(true);
    NotifyChange();
}

void TextEditorModel::FindWordDeleteSel(bool backward, int32_t& start, int32_t& finish) {
    // Back from start, or on from finish: each reads on one side only.
    if (backward) {
        BlockReadLock lock(*block(), 0, start);
        start = EditorWords::PrevWordStart(lock.text(), start);
    } else {
        BlockReadLock lock(*block(), finish, GetTextByteSize());
        finish = EditorWords::WordEnd(lock.text(), finish);
    }
}

void TextEditorModel::FindBackspaceSel(int32_t& start, int32_t&) {
    if (!block() || start <= 0)
        return;
    const int32_t previous = PrevCellOffset(start, false);
    if (byteAt(*block(), previous) == kLF && previous > 0) {
        const int32_t beforeLF = Runemill::GetPrevCharOffset(*block(), previous, false);
        if (byteAt(*block(), beforeLF) == kCR) {
            start = beforeLF;
            return;
        }
    }
    start = previous;
}

void TextEditorModel::FindDeleteSel(int32_t&, int32_t& finish) {
    if (!block() || finish >= block()->GetSize())
        return;
    const bool passesCR = byteAt(*block(), finish) == kCR;
    finish = NextCellOffset(finish, false);
    if (passesCR && byteAt(*block(), finish) == kLF)
        finish = Runemill::GetNextCharOffset(*block(), finish, false);
}

void TextEditorModel::TypeCharacterFast(const std::string& text, int32_t offset) {
    if (!block() || !block()->IsFree())
        return;
    const int32_t size = GetTextByteSize();
    const int32_t code = firstCode(text);
    // An empty text has no row to take the cell; the normal path lays it out from 0.
    if (size == 0 || Utf8Text::Split(text).size() != 1 || code == kCR || code == kLF) {
        TypeCharacterNormal(text, offset);
        return;
    }
    offset = std::clamp(offset, 0, size);
    cTERow* row = FindRowWithOffset(offset, true);
    const int32_t width = Layout.GetCharWidth(code);
    const int32_t length = int32_t(text.size());
    // A cell never follows a row's closing line break: that character starts the next row.
    const bool afterBreak = row && !row->Cells.empty() && offset == row->GetLastFinish() &&
                            (row->Cells.back().Code == kLF || row->Cells.back().Code == kCR);
    // A character that may join a cluster, or a row drawn shaped, is laid out anew.
    const int32_t at = row ? row->FindCellByOffset(offset) : -1;
    const bool joins = !RowClusters::IsPlain(code) || (row && row->IsShaped()) ||
                       (at >= 0 && !RowClusters::IsPlain(row->Cells[size_t(at)].Code));
    if (!row || afterBreak || joins || width + row->GetWidth() > Layout.GetMaxLineWidth() ||
        !row->InsertCell(Layout.BuildCharCell(code, width, offset, length))) {
        TypeCharacterNormal(text, offset);
        return;
    }
    Buffer.Replace(offset, offset, text, *this);
    const int32_t index = rowIndex(row);
    Surface.RedrawRow(index, false);
    if (DoPaintEvents)
        Surface.FlushScreenBuffer(index * Layout.GetRowHeight() + Layout.VCushion,
                                  Layout.GetRowHeight());
    AdjustOffsets(length, index + 1);
}

void TextEditorModel::TypeCharacterNormal(const std::string& text, int32_t offset) {
    if (!block() || !block()->IsFree())
        return;
    Buffer.Replace(offset, offset, text, *this);
    const auto& rows = Layout.Rows;
    const int32_t last = int32_t(rows.size()) - 1;
    if (last < 0) {
        Reset(offset, false, true, true);
        return;
    }
    if (last < Layout.GetMaxDisplayRows() - 1 || last < 1) {
        Reset(Layout.DisplayOffset, true, true, false);
        ScrollIntoViewH(offset);
        return;
    }
    const cTERow* row = FindRowWithOffset(offset, true);
    if (!row) {
        Reset(offset, false, true, true);
    } else if (row == rows.back().get()) {
        if (rows[1]->Cells.empty()) {
            Reset(offset, false, true, true);
        } else {
            Reset(rows[1]->GetFirstOffset(), true, true, false);
            ScrollIntoViewH(offset);
        }
    } else {
        Reset(Layout.DisplayOffset, true, true, false);
        ScrollIntoViewH(offset);
    }
}

void TextEditorModel::AdjustOffsets(int32_t delta, int32_t firstRow) {
    for (size_t i = size_t(std::max(firstRow, 0)); i < Layout.Rows.size(); ++i)
        Layout.Rows[i]->AdjustOffsets(delta, 0);
}

bool TextEditorModel::inKeyRun(int32_t start, int32_t finish, int32_t action) const {
    return start == LastKeyStart && finish == LastKeyFinish && action == LastAction &&
           Buffer.GetRevision() == LastKeyRevision;
}

void TextEditorModel::NotifyTyping(int32_t start, int32_t finish) {
    if (!inKeyRun(start, finish, kTyping))
        Surface.Notify(iEditorSurface::EditNotice::Typing);
}

void TextEditorModel::NotifyTypeOver() {
    Surface.Notify(iEditorSurface::EditNotice::TypeOver);
}

void TextEditorModel::NotifyDeleting(int32_t start, int32_t finish) {
    if (!inKeyRun(start, finish, kDeleting))
        Surface.Notify(iEditorSurface::EditNotice::Deleting);
}

void TextEditorModel::NotifyDeleteOver() {
    Surface.Notify(iEditorSurface::EditNotice::DeleteOver);
}

void TextEditorModel::NotifyChange() {
    Surface.Notify(iEditorSurface::EditNotice::TextChange);
}
