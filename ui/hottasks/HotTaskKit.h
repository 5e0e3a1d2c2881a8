// The hot-task layer as the application installs it: the scanner and the four built-in tasks.
// The hot edit and hot filter tasks and the release-keys window reach the front application
// through the program's commands for it.
#pragma once

#include "app/application/iHotTaskKit.h"

class iFrontApplication;

class HotTaskKit : public iHotTaskKit {
public:
    explicit HotTaskKit(iFrontApplication& front) : front_(front) {}

    std::unique_ptr<iHotTaskScanner> NewHotTaskScanner() override;
    std::shared_ptr<iHotTask> NewBuiltInTask(BuiltInHotTask kind,
                                             std::shared_ptr<cHotTrigger> trigger) override;

private:
    iFrontApplication& front_;
};
