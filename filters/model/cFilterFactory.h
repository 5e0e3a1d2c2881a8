// Re-creates filters and the value types that filters hold by their XML type names (letter case
// ignored), and makes new filters by the type ids of the filter type table. The value types
// "pattern part", "symbol mask" and "text pattern" are built in; each filter type adds its maker
// under its XML type name when its module registers (the types build above this model), and a
// type id makes a filter only once its type has registered.
#pragma once

#include "filters/model/iInstanceFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class cQNFilter;

class cFilterFactory : public iInstanceFactory {
public:
    using FilterMaker = std::function<std::shared_ptr<cQNFilter>()>;

    // Makes filters of that XML type with maker from now on, replacing an earlier maker of the
    // same name.
    static void RegisterFilterType(const std::string& xmlType, FilterMaker maker);

    // A new filter of the type that the id names; null for an id the table does not hold or a
    // type that has not registered.
    static std::shared_ptr<cQNFilter> NewFilterByType(int32_t typeId);

    Variant CreateInstance(const std::string& typeName) override;
};
