// The program-wide double-click detector: one record of the last click, shared by every control
// and window, so that two clicks anywhere close enough in time and place form a double click.
#pragma once

#include <cstdint>

namespace DoubleClick {

// The system's double-click interval in microseconds; 500000 when it cannot be read.
int32_t GetMouseDoubleClickTime();

// True when this click completes a double click with the last recorded one: in the same control,
// within the interval and at most tolerance away in x and in y. A double click consumes both
// clicks; any other click becomes the recorded one. A click in another control is a first click,
// so two single clicks in two fields never open anything.
bool IsDoubleClick(int32_t x, int32_t y, int32_t tolerance, const void* control = nullptr);

} // namespace DoubleClick
