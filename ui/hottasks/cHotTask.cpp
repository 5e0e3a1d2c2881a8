#include "cHotTask.h"

bool cHotTask::HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) {
    return Trigger && Trigger->Test(corner, keys);
}
