// A control that answers for its own value in the mapping of a window's controls to named values.
#pragma once

#include "filters/model/Variant.h"

class iGetSetValue {
public:
    virtual ~iGetSetValue() = default;
    virtual Variant GetValue() = 0;
    virtual void SetValue(const Variant& value) = 0;
};
