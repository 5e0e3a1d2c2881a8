// Helpers shared by the tests of the regular-expression code.
#pragma once

#include "core/text/TestYield.h"
#include "filters/composite/regex/pcreTools.h"
#include "runemill_blocks.h"

#include <gtest/gtest.h>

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
