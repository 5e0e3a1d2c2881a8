// The BASIC Script filters running on each cooperative thread, outermost first. A script that
// applies a library filter runs that filter on its own stack, so every filter the run reaches,
// whatever its type, runs on the same thread below it: a script filter that finds its own name
// already on its thread's chain would run itself for ever, and is refused before it changes
// anything. Chains deeper than kMaxNesting are refused the same way.
#pragma once

#include "platform/runtime/RuntimeException.h"

#include <cstdint>
#include <string>

// The error that ends a run which reaches itself again; it passes through the script functions
// that otherwise answer failures with false, so that the whole chain stops.
class CircularReferenceError : public RuntimeException {
public:
    explicit CircularReferenceError(const std::string& message) : RuntimeException(0, message) {}
};

class ScriptRunChain {
public:
    static constexpr size_t kMaxNesting = 32;

    // Enters the run of the filter of that name on the current thread; raises
    // CircularReferenceError when a filter of that name (letter case ignored) already runs on it
    // or the chain is full. An empty name is never taken for another filter.
    explicit ScriptRunChain(const std::string& name);
    ~ScriptRunChain();
    ScriptRunChain(const ScriptRunChain&) = delete;
    ScriptRunChain& operator=(const ScriptRunChain&) = delete;
};
