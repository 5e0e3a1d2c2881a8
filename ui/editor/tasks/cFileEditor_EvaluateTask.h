// Evaluates the selected text, one line, as one numeric expression and puts the value in its
// place, or on the clipboard (CopyResult). The text is only ever parsed as that expression, so a
// selection cannot run code. A history point "Evaluate Text" unless it copies.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_EvaluateTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return !CopyResult; }
    std::string GetName() override { return "Evaluate Text"; }
    bool ModifiesText() override { return !CopyResult; }

    bool CopyResult = false;
};
