// Where a layer that cannot show dialogs itself reports a failure: a context sentence saying
// what failed ("The preferences could not be saved due to an error."), the error's number and
// its message.
#pragma once

#include <cstdint>
#include <string>

class ErrorReporting {
public:
    virtual ~ErrorReporting() = default;
    virtual void ReportError(const std::string& context, int32_t number,
                             const std::string& message) = 0;
};
