// The editor's selection as the rows and cells see it when they draw: the offsets [Start,
// Finish) of the text, empty when Start is not below Finish.
#pragma once

#include <cstdint>

struct SelectedRange {
    int32_t Start = 0;
    int32_t Finish = 0;

    bool Contains(int32_t offset) const {
        return Start < Finish && Start <= offset && offset < Finish;
    }
};
