// Text patterns for the filter benchmarks, one part at a time.
#pragma once

#include "filters/model/cPatternPart.h"
#include "filters/model/cTextPattern.h"

#include <memory>
#include <string>

namespace bench {

// One part: characters of table (match) or not of it, repeated min to max times (0: no limit).
inline std::shared_ptr<cTextPattern> patternOf(const std::string& table, int32_t min, int32_t max,
                                               bool match) {
    auto part = std::make_shared<cPatternPart>();
    part->Build(table, min, max, match);
    auto pattern = std::make_shared<cTextPattern>();
    pattern->SetPattern(cTextPattern::Parts{part});
    return pattern;
}

inline std::shared_ptr<cTextPattern> appended(std::shared_ptr<cTextPattern> pattern,
                                              const std::string& table, int32_t min, int32_t max,
                                              bool match) {
    auto parts = pattern->GetPattern();
    parts.push_back(patternOf(table, min, max, match)->GetPattern()[0]);
    pattern->SetPattern(parts);
    return pattern;
}

// A line and its line feed.
inline std::shared_ptr<cTextPattern> linePattern() {
    return appended(patternOf("\n", 1, 0, false), "\n", 1, 1, true);
}

} // namespace bench
