// Go to character Count, counted from 1: the caret lands just before it; characters 0 and 1 go
// to the start of the text, one past the last to the end. No history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_CharacterScrollTask : public cFileEditor_Task {
public:
    void DoTask() override;

    int32_t Count = 0;
};
