// Puts the second half of the selected text before the first; of an odd number of characters
// the first half is the smaller, so the middle character leads the result. With a caret the two
// characters around it change places. A history point "Invert Selected Text".
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_InvertTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return true; }
    std::string GetName() override { return "Invert Selected Text"; }
    bool ModifiesText() override { return true; }
};
