// How the run time raises a run-time error, apart from the run's state, so that the values and
// the memory budget raise it without the runtime that holds them.
#pragma once

#include <cstdint>
#include <string>

// Raises the engine's run-time error with its number.
[[noreturn]] void ScriptFail(int32_t number, const std::string& message);
