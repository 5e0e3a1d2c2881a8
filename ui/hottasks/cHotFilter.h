// The hot task that filters the front application's selection in place with filters the user
// chooses.
#pragma once

#include "ui/hottasks/cHotTask.h"

class iFrontApplication;

class cHotFilter : public cHotTask {
public:
    explicit cHotFilter(iFrontApplication& front) : front_(front) {}
    void HotTaskDo() override;

private:
    iFrontApplication& front_;
};
