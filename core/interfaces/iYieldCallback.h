// Called during long string-library work with the position reached; false asks it to stop.
#pragma once

#include <cstdint>

class iYieldCallback {
public:
    virtual ~iYieldCallback() = default;
    virtual bool YieldTime(int32_t position) = 0;
};
