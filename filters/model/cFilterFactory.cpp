#include "cFilterFactory.h"

#include "CaseFold.h"
#include "cPatternPart.h"
#include "cQNFilter.h"
#include "cSymbolMask.h"
#include "cTextPattern.h"

#include <map>

namespace {

using Makers = std::map<std::string, cFilterFactory::FilterMaker>;

// Keyed by the folded type name. Filled while the program starts, before any XML is read.
Makers& filterMakers() {
    static Makers makers;
    return makers;
}

} // namespace

void cFilterFactory::RegisterFilterType(const std::string& xmlType, FilterMaker maker) {
    filterMakers()[CaseFold::Fold(xmlType)] = std::move(maker);
}

Variant cFilterFactory::CreateInstance(const std::string& typeName) {
    const std::string name = CaseFold::Fold(typeName);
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
