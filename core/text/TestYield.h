// For tests: a text buffer made from a string, its bytes read back, and yield objects that
// count, cancel or throw.
#pragma once

#include "core/interfaces/iYieldCallback.h"
#include "core/text/osMemoryBlock.h"
#include "platform/runtime/RuntimeException.h"

#include <memory>
#include <string>

inline std::shared_ptr<osMemoryBlock> textBlock(const std::string& text) {
    auto block = std::make_shared<osMemoryBlock>(int32_t(text.size()));
    block->PutText(text, 0);
    return block;
}

inline std::string textOf(osMemoryBlock& block) {
    return block.GetText(0, 0);
}

// Answers true until it has been called stopAfter times, then false.
class CountingYield : public iYieldCallback {
public:
    explicit CountingYield(int stopAfter = -1) : StopAfter(stopAfter) {}
    bool YieldTime(int32_t) override {
        ++Calls;
        return StopAfter < 0 || Calls < StopAfter;
    }
    int Calls = 0;

private:
    int StopAfter;
};

class ThrowingYield : public iYieldCallback {
public:
    bool YieldTime(int32_t) override {
        ++Calls;
        throw RuntimeException(42, "stop here");
    }
    int Calls = 0;
};
