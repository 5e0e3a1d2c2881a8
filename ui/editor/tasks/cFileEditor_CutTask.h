// Cut (the removed text goes to the clipboard) and Clear (the clipboard stays), through the
// document's text buffer. A history point named "Cut Text".
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_CutTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return true; }
    std::string GetName() override { return "Cut Text"; }
    bool ModifiesText() override { return true; }

    bool CutToClipboard = false;
};
