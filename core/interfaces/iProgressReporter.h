// Progress of long work: set up a display, step it, clear it. Holders may have none.
#pragma once

#include <cstdint>
#include <string>

class iProgressReporter {
public:
    virtual ~iProgressReporter() = default;
    virtual void ProgressSetup(int32_t maximum, int32_t value, const std::string& message) = 0;
    virtual void ProgressClear() = 0;
    virtual void ProgressStep(int32_t value, const std::string& message) = 0;
    virtual void ProgressStep(int32_t value) = 0;
    virtual void ProgressStep() = 0;
};
