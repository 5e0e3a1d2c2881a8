// The controller of a run that no window owns (a string, the clipboard, another application's
// selection, a request over D-Bus, a file run of the command line): it answers "go on" until
// its own Stop, or StopAll, which stops every such run alive at that moment (Stop Filtering
// without a front window, Quit). The windows' status lines follow these runs: listeners hear
// when one begins or ends, and can ask what runs now and how the last one ended. Switches and
// listeners live on the program's one thread, so the lists need no lock.
#pragma once

#include "core/interfaces/iFilterController.h"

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

class FilterStopSwitch : public iFilterController {
public:
    // what: what the run does, for the status lines; empty for a request of another program,
    // which names no more.
    explicit FilterStopSwitch(std::string what = {});
    ~FilterStopSwitch() override;
    FilterStopSwitch(const FilterStopSwitch&) = delete;
    FilterStopSwitch& operator=(const FilterStopSwitch&) = delete;

    bool FilterContinue(cQNFilter* filter, int32_t position) override;
    void Stop() { stopped_ = true; }
    bool IsStopped() const { return stopped_; }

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
    bool stopped_ = false;
    Ending ending_;
};
