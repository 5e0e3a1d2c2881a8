// Paste: the clipboard text in place of the selection, read when the task runs, or the text
// taken when the task was posted (Paste Swap changes the clipboard right after posting). A
// history point named "Paste Text".
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

#include <optional>
#include <string>

class cFileEditor_PasteTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return true; }
    std::string GetName() override { return "Paste Text"; }
    bool ModifiesText() override { return true; }

    std::optional<std::string> TakenText;
};
