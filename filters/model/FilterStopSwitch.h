// The controller of a run that no window owns (a string, the clipboard, another application's
// selection, a request over D-Bus, a file run of the command line): it answers "go on" until
// its own Stop, or StopAll, which stops every such run alive at that moment (Stop Filtering
// without a front window, Quit). Switches live on the program's one thread, so the list of the
// live ones needs no lock. What the run's scripts print is its output: each text on a line of
// its own, kept in order for whoever asked for the run, or written as it comes.
#pragma once

#include "core/interfaces/iFilterController.h"

#include <functional>
#include <string>

class FilterStopSwitch : public iFilterController, private iRunOutput {
public:
    // Takes each printed line as it comes; without one the lines are kept for Printed.
    using Writer = std::function<void(const std::string& line)>;

    explicit FilterStopSwitch(Writer writer = {});
    ~FilterStopSwitch() override;
    FilterStopSwitch(const FilterStopSwitch&) = delete;
    FilterStopSwitch& operator=(const FilterStopSwitch&) = delete;

    bool FilterContinue(cQNFilter* filter, int32_t position) override;
    void Stop() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }
    iRunOutput* RunOutput() override { return this; }
    // The lines printed so far, when there is no writer.
    const std::string& Printed() const { return printed_; }

    // Stops every switch alive now.
    static void StopAll();
    // Whether a run under a switch is going on.
    static bool AnyAlive();

private:
    void Print(const std::string& text) override;

    bool stopped_ = false;
    Writer writer_;
    std::string printed_;
};
