// Puts Text in place of the bytes Start to Finish, then selects it (DoSelect) or sets the caret
// after it. Serves Insert Date, Insert Time and Edit UTF Codes; a history point with the name
// its poster gave.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

#include <string>

class cFileEditor_InsertTextTask : public cFileEditor_Task {
public:
    void DoTask() override;
    bool CanUndo() override { return true; }
    bool ModifiesText() override { return true; }

    std::string Text;
    int32_t Start = 0;
    int32_t Finish = 0;
    bool DoSelect = false;
};
