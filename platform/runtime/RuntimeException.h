// The program's one exception type: an error number and a message. A layer that serves the
// user shows the message alone, the number being the program's; an exception with number 0 is
// an ordinary, handled failure.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class RuntimeException : public std::runtime_error {
public:
    RuntimeException(int32_t errorNumber, const std::string& message)
        : std::runtime_error(message), ErrorNumber(errorNumber) {}

    const std::string Message() const { return what(); }

    int32_t ErrorNumber;
};
