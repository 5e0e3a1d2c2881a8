// Copying settings between filters works only between filters of one type: the target is taken
// as the source's type, and a target of another type is refused with an error.
#pragma once

#include "common/Universals.h"
#include "filters/model/cQNFilter.h"

template <class Filter> Filter& copyTarget(cQNFilter& target) {
    auto* typed = dynamic_cast<Filter*>(&target);
    if (!typed)
        Universals::ThrowError("Filter Error: settings can only be copied into a filter of the "
                               "same type.");
    return *typed;
}
