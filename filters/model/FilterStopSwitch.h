// The controller of a run that no window owns (a string, the clipboard, another application's
// selection, a request over D-Bus, a file run of the command line): it answers "go on" until
// its own Stop, or StopAll, which stops every such run alive at that moment (Stop Filtering
// without a front window, Quit). The windows' status lines follow these runs: listeners hear
// when one begins or ends, and can ask what runs now and how the last one ended. Switches and
// listeners live on the program's one thread, so the lists need no lock. What the run's scripts
// print is its output: each text on a line of its own, kept in order for whoever asked for the
// run, or written as it comes.
#pragma once

#include "core/interfaces/iFilterController.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class iRunListener {
public:
    // A run under a switch began or ended.
    virtual void RunsChanged() = 0;

protected:
    ~iRunListener() = default;
};

class FilterStopSwitch : public iFilterController, private iRunOutput {
public:
    // Takes each printed line as it comes; without one the lines are kept for Printed.
    using Writer = std::function<void(const std::string& line)>;

    // what: what the run does, for the status lines; empty for a request of another program,
    // which names no more.
    explicit FilterStopSwitch(std::string what = {}, Writer writer = {});
    ~FilterStopSwitch() override;
    FilterStopSwitch(const FilterStopSwitch&) = delete;
    FilterStopSwitch& operator=(const FilterStopSwitch&) = delete;

    bool FilterContinue(cQNFilter* filter, int32_t position) override;
    void Stop() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }
    iRunOutput* RunOutput() override { return this; }
    // The lines printed so far, when there is no writer.
    const std::string& Printed() const { return printed_; }

    // How a run ended, as the status lines tell it once its switch is gone.
    struct Ending {
        enum class How { Ended, Done, Stopped, Failed };
        std::string What;
        How Outcome = How::Ended;
        // Why it failed.
        std::string Message;
    };
    // The outcome the run's owner saw; a switch that goes without one simply ended.
    void SetOutcome(Ending::How outcome, std::string message = {});

    // Stops every switch alive now.
    static void StopAll();
    // Whether a run under a switch is going on.
    static bool AnyAlive();
    // What each run alive does, oldest first.
    static std::vector<std::string> Running();
    // How the last run that ended did; none before the first end.
    static std::optional<Ending> LastEnded();
    static void Listen(iRunListener* listener);
    static void Unlisten(iRunListener* listener);

private:
    void Print(const std::string& text) override;

    bool stopped_ = false;
    Ending ending_;
    Writer writer_;
    std::string printed_;
};
