// The base of the built-in hot tasks: it holds the trigger that starts the task, a trigger of its
// own (the creator hands it a copy), and fires when that trigger does. Running the task is each
// subclass's; the scanner waits for the keys to be released first, in front or not.
#pragma once

#include "filters/model/cHotTrigger.h"
#include "filters/model/iHotTask.h"

#include <memory>

class cHotTask : public iHotTask {
public:
    // False without a trigger.
    bool HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) override;
    std::vector<int32_t> HotKeysAlone() override;
    // The held trigger itself; nullptr when there is none.
    virtual std::shared_ptr<cHotTrigger> GetTrigger() const { return Trigger; }
    // Holds the given trigger (no copy is made); nullptr removes it.
    virtual void SetTrigger(std::shared_ptr<cHotTrigger> trigger) { Trigger = std::move(trigger); }
    bool ReleaseKeys() override { return true; }
    bool BackgroundOnly() override { return false; }

protected:
    std::shared_ptr<cHotTrigger> Trigger;
};
