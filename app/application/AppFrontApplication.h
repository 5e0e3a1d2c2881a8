// The application in front as the hot tasks and the release-keys window reach it: the
// application's own commands on its text and its one recorded front window.
#pragma once

#include "app/application/iFrontApplication.h"

class AppFrontApplication : public iFrontApplication {
public:
    void DoHotEdit(bool selectAll) override;
    void DoHotFilter(bool selectAll) override;
    void RecordFront() override;
    bool RestoreFront() override;
};
