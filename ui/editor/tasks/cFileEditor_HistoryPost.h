// The history point of a run of keyboard edits ("Typing..." or "Deleting..."). It is never run:
// it shares the document's block while the run goes on, and when the next point begins, the text
// as the run left it goes to its undo file, with the selection of that moment when the point
// takes its selection late.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_HistoryPost : public cFileEditor_Task {
public:
    bool CanUndo() override { return true; }
    bool ModifiesText() override { return true; }
    bool SaveToHistory(Writing writing) override;

    bool LateSelection = false;
};
