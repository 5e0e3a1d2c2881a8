// The first history point of a window made from existing text, or of a new window at its first
// change: it does no work and changes no text, so posting it saves nothing; it only makes that
// text a point to come back to.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_OriginalTask : public cFileEditor_Task {
public:
    bool CanUndo() override { return true; }
    std::string GetName() override { return "Original"; }
    bool ModifiesText() override { return false; }
    bool IsOriginal() override { return true; }
};
