// A task that the hot-task scanner runs when its trigger fires for the mouse's screen corner and
// the held keys.
#pragma once

#include <cstdint>
#include <vector>

class iHotTask {
public:
    virtual ~iHotTask() = default;
    // Corner codes: 0 none, 1 top left, 2 top right, 3 bottom left, 4 bottom right; keys are the
    // held key codes in ascending order.
    virtual bool HotTaskTest(int32_t corner, const std::vector<int32_t>& keys) = 0;
    virtual void HotTaskDo() = 0;
    // Whether the user must let go of the keys before the task runs.
    virtual bool ReleaseKeys() = 0;
    // Whether the task must not run while this program is in front.
    virtual bool BackgroundOnly() = 0;
    // The keys that fire the task by themselves, wherever the pointer is; empty when no keys do.
    // The scanner takes them from the other applications while the task is set.
    virtual std::vector<int32_t> HotKeysAlone() { return {}; }
};
