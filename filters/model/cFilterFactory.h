// Re-creates filters and the value types that filters hold by their XML type names (letter case
// ignored). The value types "pattern part", "symbol mask" and "text pattern" are built in; each
// filter type adds itself under its own XML type name when its module registers.
#pragma once

#include "iInstanceFactory.h"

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

    Variant CreateInstance(const std::string& typeName) override;
};
