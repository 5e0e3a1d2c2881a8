/*
 * Finds the maker for a type name or type id and returns a new object from it. Names are folded
 * both when a maker is stored and when it is looked up, so letter case does not matter. An unknown
 * name gives Nil and an unknown id gives null.
 */
#include "filters/model/cFilterFactory.h"

#include "common/CaseFold.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/cPatternPart.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/cSymbolMask.h"
#include "filters/model/cTextPattern.h"

#include <map>

namespace {

using Makers = std::map<std::string, cFilterFactory::FilterMaker>;

// Keyed by the folded type name. Filled while the program starts, before any XML is read.
Makers& filterMakers() {
    // Built on the first call, so a registration made during static initialization finds the map
    // ready whatever the order of the source files.
    static Makers makers;
    return makers;
}

} // namespace

void cFilterFactory::RegisterFilterType(const std::string& xmlType, FilterMaker maker) {
    filterMakers()[CaseFold::Fold(xmlType)] = std::move(maker);
}

std::shared_ptr<cQNFilter> cFilterFactory::NewFilterByType(int32_t typeId) {
    const FilterType* type = FilterTypes::ById(typeId);
    if (!type)
        return nullptr;
    const auto found = filterMakers().find(CaseFold::Fold(type->XmlType));
    return found == filterMakers().end() ? nullptr : found->second();
}

Variant cFilterFactory::CreateInstance(const std::string& typeName) {
    const std::string name = CaseFold::Fold(typeName);
    // The three built-in names are compared first, so a maker registered under one of them is not
    // reached from here.
    if (name == "pattern part")
        return std::make_shared<cPatternPart>();
    if (name == "symbol mask")
        return std::make_shared<cSymbolMask>();
    if (name == "text pattern")
        return std::make_shared<cTextPattern>();
    const auto found = filterMakers().find(name);
    if (found == filterMakers().end())
        return Nil{};
    return found->second();
}
