/*
 * Makes the scanner and the built-in tasks, handing the front application only to those that call
 * it.
 */
#include "ui/hottasks/HotTaskKit.h"

#include "ui/hottasks/cHotActivation.h"
#include "ui/hottasks/cHotEdit.h"
#include "ui/hottasks/cHotFilter.h"
#include "ui/hottasks/cHotGlobalPalette.h"
#include "ui/hottasks/cHotTaskScanner.h"

std::unique_ptr<iHotTaskScanner> HotTaskKit::NewHotTaskScanner() {
    return std::make_unique<cHotTaskScanner>(front_);
}

std::shared_ptr<iHotTask> HotTaskKit::NewBuiltInTask(BuiltInHotTask kind,
                                                     std::shared_ptr<cHotTrigger> trigger) {
    std::shared_ptr<cHotTask> task;
    switch (kind) {
    case BuiltInHotTask::Activation:
        task = std::make_shared<cHotActivation>();
        break;
    case BuiltInHotTask::Edit:
        task = std::make_shared<cHotEdit>(front_);
        break;
    case BuiltInHotTask::Filter:
        task = std::make_shared<cHotFilter>(front_);
        break;
    case BuiltInHotTask::GlobalPalette:
        task = std::make_shared<cHotGlobalPalette>();
        break;
    }
    // Done once for all kinds, and the trigger is shared rather than copied. A new kind needs its
    // own case above, or task would still be null here.
    task->SetTrigger(std::move(trigger));
    return task;
}
