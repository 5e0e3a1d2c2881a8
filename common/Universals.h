// Application-wide utility functions: the error convention, yielding and waiting.
#pragma once

#include "platform/threads/Threads.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Universals {

// Raises a RuntimeException. "number TAB message" (exactly two tab-separated fields) gives
// that number and message; any other text is the message with number 0.
[[noreturn]] void ThrowError(const std::string& text);

// Raises a RuntimeException with the given number whose message is the values joined by CR LF.
[[noreturn]] void ThrowError(int32_t number, const std::vector<std::string>& values);

// One switch point: on a thread, the event loop and the other threads run before it returns; on
// the main fiber, every ready thread runs once and the pending non-input events are processed.
// The one name of a yield above the platform layer; inline, so that it costs no call frame more
// than the threads module's own.
inline void Yield() {
    Threads::Yield();
}

// Returns once the given number of microseconds has passed, in slices of 10 ms sleep plus one
// switch point each; a delay of 0 or less returns at once. With doEvents, each slice on the main
// fiber first processes all pending events, user input included; without it, no user input is
// handled. On a thread doEvents changes nothing: its switch points already give the event loop
// its turn.
void Wait(double microseconds, bool doEvents);

} // namespace Universals
