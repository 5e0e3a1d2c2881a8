// The hot task that opens the front application's selection in a document window.
#pragma once

#include "ui/hottasks/cHotTask.h"

class iFrontApplication;

class cHotEdit : public cHotTask {
public:
    explicit cHotEdit(iFrontApplication& front) : front_(front) {}
    void HotTaskDo() override;

private:
    iFrontApplication& front_;
};
