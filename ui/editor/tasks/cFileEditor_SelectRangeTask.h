// Selects the characters from position CharStart up to position CharFinish, both counted from 0.
// No history point.
#pragma once

#include "ui/editor/tasks/cFileEditor_Task.h"

class cFileEditor_SelectRangeTask : public cFileEditor_Task {
public:
    void DoTask() override;

    int32_t CharStart = 0;
    int32_t CharFinish = 0;
};
