// Re-creates filters and the value types that filters hold by their XML type names (letter case
// ignored), and makes new filters by their type ids. The value types "pattern part", "symbol
// mask" and "text pattern" are built in; each filter type adds itself under its own XML type name
// when its module registers, and a type id makes a filter only once its type has registered.
#pragma once

#include "filters/model/iInstanceFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class cQNFilter;

class cFilterFactory : public iInstanceFactory {
public:
    using FilterMaker = std::function<std::shared_ptr<cQNFilter>()>;

    // One filter type as the program names it everywhere.
    struct FilterType {
        int32_t TypeId;
        const char* ClassName;
        const char* UserType;
        const char* XmlType;
    };

    // The twelve filter types in type-id order (1 to 12).
    static std::span<const FilterType> FilterTypes();

    // Makes filters of that XML type with maker from now on, replacing an earlier maker of the
    // same name.
    static void RegisterFilterType(const std::string& xmlType, FilterMaker maker);

    // A new filter of the type that the id names; null for an id outside 1 to 12 or a type that
    // has not registered.
    static std::shared_ptr<cQNFilter> NewFilterByType(int32_t typeId);

    Variant CreateInstance(const std::string& typeName) override;
};
