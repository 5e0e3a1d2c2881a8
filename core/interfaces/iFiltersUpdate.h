// A listener to the filter library: told after every change of the library's filters, names or
// categories.
#pragma once

class iFiltersUpdate {
public:
    virtual ~iFiltersUpdate() = default;
    virtual void FiltersUpdate() = 0;
};
