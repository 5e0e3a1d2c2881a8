// The controller of a run that no window owns (a string, the clipboard, another application's
// selection, a request over D-Bus, a file run of the command line): it answers "go on" until
// its own Stop, or StopAll, which stops every such run alive at that moment (Stop Filtering
// without a front window, Quit). Switches live on the program's one thread, so the list of the
// live ones needs no lock.
#pragma once

#include "core/interfaces/iFilterController.h"

class FilterStopSwitch : public iFilterController {
public:
    FilterStopSwitch();
    ~FilterStopSwitch() override;
    FilterStopSwitch(const FilterStopSwitch&) = delete;
    FilterStopSwitch& operator=(const FilterStopSwitch&) = delete;

    bool FilterContinue(cQNFilter* filter, int32_t position) override;
    void Stop() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }

    // Stops every switch alive now.
    static void StopAll();
    // Whether a run under a switch is going on.
    static bool AnyAlive();

private:
    bool stopped_ = false;
};
