// The reporter that shows nothing: filters always need one, and callers without a progress
// display hand them this.
#pragma once

#include "core/interfaces/iProgressReporter.h"

class cProgressReporterStub : public iProgressReporter {
public:
    void ProgressSetup(int32_t, int32_t, const std::string&) override {}
    void ProgressClear() override {}
    void ProgressStep(int32_t, const std::string&) override {}
    void ProgressStep(int32_t) override {}
    void ProgressStep() override {}
};
