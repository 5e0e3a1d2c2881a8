/*
 * Each switch enters a program-wide list when it is made and leaves it when it is destroyed, so
 * StopAll, AnyAlive and Running deal with exactly the runs alive at that moment. A switch's ending
 * is filled in while it lives and becomes the last ending only in its destructor. Listeners get no
 * details with the call; they ask the static methods for them.
 */
#include "filters/model/FilterStopSwitch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<FilterStopSwitch*>& liveSwitches() {
    static std::vector<FilterStopSwitch*> live;
    return live;
}

std::vector<iRunListener*>& listeners() {
    static std::vector<iRunListener*> listening;
    return listening;
}

std::optional<FilterStopSwitch::Ending>& lastEnded() {
    static std::optional<FilterStopSwitch::Ending> ended;
    return ended;
}

void tellListeners() {
    // A listener may stop listening while it is told.
    const std::vector<iRunListener*> told = listeners();
    // Walking the copy keeps the loop valid while the list changes, and the look-up skips a
    // listener that has left meanwhile. One that joins during the round first hears of the next
    // change.
    for (iRunListener* listener : told)
        if (std::find(listeners().begin(), listeners().end(), listener) != listeners().end())
            listener->RunsChanged();
}

} // namespace

FilterStopSwitch::FilterStopSwitch(std::string what, Writer writer) : writer_(std::move(writer)) {
    ending_.What = std::move(what);
    liveSwitches().push_back(this);
    tellListeners();
}

FilterStopSwitch::~FilterStopSwitch() {
    auto& live = liveSwitches();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The switch is off the list and its ending stored before listeners are told, so what they ask
    // for already shows the run as over.
    lastEnded() = std::move(ending_);
    tellListeners();
}

bool FilterStopSwitch::FilterContinue(cQNFilter*, int32_t) {
    return !stopped_;
}

void FilterStopSwitch::Print(const std::string& text) {
    const std::string line = text + "\n";
    if (writer_)
        writer_(line);
    else
        printed_ += line;
}

void FilterStopSwitch::SetOutcome(Ending::How outcome, std::string message) {
    ending_.Outcome = outcome;
    ending_.Message = std::move(message);
}

void FilterStopSwitch::StopAll() {
    // Stop only sets a flag; a run ends when it next asks FilterContinue, so the list does not
    // change during this loop.
    for (FilterStopSwitch* live : liveSwitches())
        live->Stop();
}

bool FilterStopSwitch::AnyAlive() {
    return !liveSwitches().empty();
}

std::vector<std::string> FilterStopSwitch::Running() {
    std::vector<std::string> running;
    for (const FilterStopSwitch* live : liveSwitches())
        running.push_back(live->ending_.What);
    return running;
}

std::optional<FilterStopSwitch::Ending> FilterStopSwitch::LastEnded() {
    return lastEnded();
}

void FilterStopSwitch::Listen(iRunListener* listener) {
    if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end())
        listeners().push_back(listener);
}

void FilterStopSwitch::Unlisten(iRunListener* listener) {
    std::erase(listeners(), listener);
}
