// Helpers shared by the tests of the regular-expression code.
#pragma once

#include "iYieldCallback.h"
#include "pcreTools.h"
#include "runemill_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace regex::testing {

inline std::shared_ptr<const pcreTools::CompiledPattern> compile(const std::string& pattern,
                                                                 bool study = true) {
    std::shared_ptr<const pcreTools::CompiledPattern> compiled;
    int32_t code = 0, offset = 0;
    std::string message;
    EXPECT_TRUE(pcreTools::pcreCompilePattern(pattern, study, compiled, code, message, offset))
        << pattern << ": " << message;
    return compiled;
}

inline std::string blockText(RmHandle handle) {
    std::string text(static_cast<const char*>(LockBlock(handle)), size_t(GetBlockSize(handle)));
    UnlockBlock(handle);
    return text;
}

// A yield object that answers with a function of the call's number (from 1).
class ScriptedYield : public iYieldCallback {
public:
    explicit ScriptedYield(std::function<bool(int)> answer) : answer_(std::move(answer)) {}
    bool YieldTime(int32_t) override { return answer_(++calls); }
    int calls = 0;

private:
    std::function<bool(int)> answer_;
};

// Sets YieldMax for one test and puts it back.
class YieldMaxScope {
public:
    explicit YieldMaxScope(int32_t value) : saved_(YieldMax) { YieldMax = value; }
    ~YieldMaxScope() { YieldMax = saved_; }

private:
    int32_t saved_;
};

// Thirty "a"s and a "b": (a+)+$ backtracks exponentially on it.
inline const std::string kCatastrophicText = std::string(30, 'a') + "b";

} // namespace regex::testing
