// Selects the hard lines LineStart to LineFinish, counted from 1. The selection starts at 0 for
// the first line, else at the break that ends the line before (which is part of it), and ends
// before the break of the last line or at the end of the text. No history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_SelectLinesTask : public cFileEditor_Task {
public:
    void DoTask() override;

    int32_t LineStart = 0;
    int32_t LineFinish = 0;
};
