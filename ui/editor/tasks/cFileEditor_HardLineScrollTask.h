// Go to hard line Count: the caret lands at the end of that line, before its break; line 0 goes
// to the start of the text, a line past the last break to the end. No history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_HardLineScrollTask : public cFileEditor_Task {
public:
    void DoTask() override;

    int32_t Count = 0;
};
