// Application-wide utility functions: the error convention.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Universals {

// Raises a RuntimeException. "number TAB message" (exactly two tab-separated fields) gives
// that number and message; any other text is the message with number 0.
[[noreturn]] void ThrowError(const std::string& text);

// Raises a RuntimeException with the given number whose message is the values joined by CR LF.
[[noreturn]] void ThrowError(int32_t number, const std::vector<std::string>& values);

} // namespace Universals
