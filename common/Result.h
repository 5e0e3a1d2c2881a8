// What work that can fail answers: its value, or the failure that stopped it. A failure keeps the
// error's number for the callers that need it (an exit status, a D-Bus error) and a message for
// the user, which is all the user sees. Nothing below the windows shows a failure: the window that
// asked shows it, so a caller can neither miss one nor see it twice.
#pragma once

#include "platform/runtime/RuntimeException.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

struct Failure {
    int32_t Number = 0;
    std::string Message;
};

inline Failure failureOf(const RuntimeException& e) {
    return {e.ErrorNumber, e.Message()};
}

// Raises the failure again, for a caller that reports failures by raising them.
[[noreturn]] inline void raiseFailure(const Failure& failure) {
    throw RuntimeException(failure.Number, failure.Message);
}

// The value of work that answers nothing but whether it was done.
using Unit = std::monostate;

// True when the work was done; Value is then its result (the default value otherwise). A value
// or a failure each make a result of their own.
template <class T = Unit> struct [[nodiscard]] Result {
    T Value{};
    std::optional<::Failure> Failure;

    Result() = default;
    Result(T value) : Value(std::move(value)) {}
    Result(::Failure failure) : Failure(std::move(failure)) {}

    explicit operator bool() const { return !Failure; }
    // The failure's message; empty when the work was done.
    std::string Message() const { return Failure ? Failure->Message : std::string(); }
};

// Runs the action, which fills the value; answers the failure it raised instead, if any.
template <class T, typename Action> Result<T> resultOf(Action&& action) {
    Result<T> result;
    try {
        action(result.Value);
    } catch (const RuntimeException& e) {
        return failureOf(e);
    } catch (const std::exception& e) {
        return Failure{0, e.what()};
    }
    return result;
}
