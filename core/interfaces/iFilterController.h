// Asked by a running filter whether to go on (a task answers false once its window's stop
// flag is set).
#pragma once

#include <cstdint>
#include <string>

class cQNFilter;

// Where a run that no window started puts what its scripts print, for whoever asked for it.
class iRunOutput {
public:
    virtual ~iRunOutput() = default;
    virtual void Print(const std::string& text) = 0;
};

class iFilterController {
public:
    virtual ~iFilterController() = default;
    virtual bool FilterContinue(cQNFilter* filter, int32_t position) = 0;
    // The output of a run that no window started: such a run shows no box, its scripts' texts go
    // there and their questions answer as cancelled. None for a run a window started, whose
    // window shows them.
    virtual iRunOutput* RunOutput() { return nullptr; }
};
