/*
 * Passes trigger questions on to the held trigger; without one the task never fires.
 */
#include "ui/hottasks/cHotTask.h"

bool cHotTask::HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) {
    return Trigger && Trigger->Test(corner, keys);
}

std::vector<int32_t> cHotTask::HotKeysAlone() {
    return Trigger ? Trigger->KeysAlone() : std::vector<int32_t>();
}
