#include "ui/editor/tasks/cFileEditor_HistoryPost.h"

#include "ui/editor/tasks/iTaskDocument.h"

bool cFileEditor_HistoryPost::SaveToHistory(Writing writing) {
    // Only the first save takes the selection: a point already kept keeps the one it has.
    if (Editor && LateSelection && !UndoFile && !HasPrivateCopy()) {
        Editor->GetTextSelection(SelStart, SelFinish);
        CursorOffset = SelStart;
        NoSelection = SelStart == SelFinish;
    }
    return cFileEditor_Task::SaveToHistory(writing);
}
