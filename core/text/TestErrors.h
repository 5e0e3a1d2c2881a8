// For tests: runs an action that must raise a RuntimeException and gives its number.
#pragma once

#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

template <typename Action> int32_t raisedNumber(Action&& action) {
    try {
        action();
    } catch (const RuntimeException& e) {
        return e.ErrorNumber;
    }
    ADD_FAILURE() << "nothing raised";
    return -1;
}
