// What the filter types ask of the filter library: the filters that multi-filters name as their
// members and the search set turns into library filters. The library implements it and the
// application installs it while it is open; with none installed no name resolves and nothing is
// added.
#pragma once

#include "platform/runtime/ServiceSlot.h"

#include <memory>
#include <string>

class cQNFilter;

class iFilterLibrary {
public:
    virtual ~iFilterLibrary() = default;
    // The first library filter of that name (letter case ignored): the library's own object, or
    // a clone of it; null when there is none.
    // A filter the library read but cannot build as stored has no clone to run.
    virtual std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) = 0;
    // Why the library filter of that name was read but cannot be built as stored (a stored value
    // it cannot run with, such as a pattern that does not compile); empty when it can be built
    // or there is no such filter.
    virtual std::string GetBuildProblem(const std::string& name) = 0;
    // Adds the filter itself when its name and category are acceptable and its name is free.
    [[nodiscard]] virtual bool AddFilter(std::shared_ptr<cQNFilter> filter) = 0;
};

namespace FilterLibrary {

inline ServiceSlot<iFilterLibrary> Slot;

// Refuses a run of the named filter when the library cannot build it.
void CheckBuilt(iFilterLibrary& library, const std::string& name);

} // namespace FilterLibrary
