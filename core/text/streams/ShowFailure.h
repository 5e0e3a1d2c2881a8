// The file functions that serve the user show their own failures: one message box with the
// error's number and message, after which the caller sees only the missing result.
#pragma once

#include "common/CommonDialogs.h"
#include "platform/runtime/RuntimeException.h"

#include <exception>

// Runs the action; answers false after showing what made it fail.
template <typename Action> bool succeedsOrShows(Action&& action) {
    try {
        action();
        return true;
    } catch (const RuntimeException& e) {
        CommonDialogs::ErrorDialog(e.ErrorNumber, e.Message());
    } catch (const std::exception& e) {
        CommonDialogs::ErrorDialog(0, e.what());
    }
    return false;
}
