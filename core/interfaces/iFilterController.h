// Asked by a running filter whether to go on (a task answers false once its window's stop
// flag is set).
#pragma once

#include <cstdint>

class cQNFilter;

class iFilterController {
public:
    virtual ~iFilterController() = default;
    virtual bool FilterContinue(cQNFilter* filter, int32_t position) = 0;
};
