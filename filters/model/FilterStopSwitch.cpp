#include "filters/model/FilterStopSwitch.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<FilterStopSwitch*>& liveSwitches() {
    static std::vector<FilterStopSwitch*> live;
    return live;
}

} // namespace

FilterStopSwitch::FilterStopSwitch(Writer writer) : writer_(std::move(writer)) {
    liveSwitches().push_back(this);
}

FilterStopSwitch::~FilterStopSwitch() {
    auto& live = liveSwitches();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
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

void FilterStopSwitch::StopAll() {
    for (FilterStopSwitch* live : liveSwitches())
        live->Stop();
}

bool FilterStopSwitch::AnyAlive() {
    return !liveSwitches().empty();
}
