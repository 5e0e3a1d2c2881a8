// The document window's history points for runs of keyboard edits.
#include "cTextFileEditor.h"

#include "cFileEditor_HistoryPost.h"

void cTextFileEditor::PostHistory(const std::string& name, bool lateSelection) {
    // Without a history a point could never be gone back to.
    if (IsBusy || !CanUndo())
        return;
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    auto point = std::make_shared<cFileEditor_HistoryPost>();
    point->Block = GetTextBlock(false);
    point->Controller = this;
    point->Editor = this;
    point->Reporter = this;
    point->CursorOffset = finish;
    point->Name = name;
    point->SelStart = start;
    point->SelFinish = finish;
    point->LateSelection = lateSelection;
    keepOriginalBefore(*point);
    if (point->ModifiesText() && !CloseCurrentTask())
        return;
    recordPoint(point);
    hmSendHistoryUpdate();
    tellUndoReach();
}
