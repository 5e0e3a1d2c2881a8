// The hot task that brings the program to the front, with a new document window when no
// document or batch window is open.
#pragma once

#include "ui/hottasks/cHotTask.h"

class cHotActivation : public cHotTask {
public:
    void HotTaskDo() override;
};
