// Paste Quote: the clipboard text passed whole through a clone of the library filter
// "Quote Text L1" and put in place of the selection, whose offsets stay. A history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_PasteQuoteTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return true; }
    std::string GetName() override { return "Paste Quote"; }
    bool ModifiesText() override { return true; }
};
