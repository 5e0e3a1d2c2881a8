#include "filters/model/FilterStopSwitch.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<FilterStopSwitch*>& liveSwitches() {
    static std::vector<FilterStopSwitch*> live;
    return live;
}

} // namespace

FilterStopSwitch::FilterStopSwitch() {
    liveSwitches().push_back(this);
}

FilterStopSwitch::~FilterStopSwitch() {
    auto& live = liveSwitches();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool FilterStopSwitch::FilterContinue(cQNFilter*, int32_t) {
    return !stopped_;
}

void FilterStopSwitch::StopAll() {
    for (FilterStopSwitch* live : liveSwitches())
        live->Stop();
}

bool FilterStopSwitch::AnyAlive() {
    return !liveSwitches().empty();
}
