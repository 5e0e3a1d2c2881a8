// What a file function that serves the user answers: its value, or the failure that stopped it
// with the number and message of the error. Nothing below the windows shows a failure: the
// window that asked shows it, so a caller can neither miss one nor see it twice.
#pragma once

#include "platform/runtime/RuntimeException.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

struct FileFailure {
    int32_t Number = 0;
    std::string Message;
};

// True when the function did its work; Value is then its result (the default value otherwise).
template <class T = std::monostate> struct [[nodiscard]] FileResult {
    T Value{};
    std::optional<FileFailure> Failure;

    explicit operator bool() const { return !Failure; }
};

// Runs the action, which fills the value; answers the failure it raised instead, if any.
template <class T, typename Action> FileResult<T> fileResultOf(Action&& action) {
    FileResult<T> result;
    try {
        action(result.Value);
    } catch (const RuntimeException& e) {
        return {T{}, FileFailure{e.ErrorNumber, e.Message()}};
    } catch (const std::exception& e) {
        return {T{}, FileFailure{0, e.what()}};
    }
    return result;
}
