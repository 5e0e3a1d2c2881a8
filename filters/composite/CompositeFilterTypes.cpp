/*
 * Registers each composite filter type with the factory under the name that a throwaway instance
 * reports, so the name used for lookup is the one the class itself gives.
 */
#include "filters/composite/CompositeFilterTypes.h"

#include "filters/composite/cQNFExtractData.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/composite/regex/cQNFRegularExpression.h"
#include "filters/model/cFilterFactory.h"

namespace {

template <class Filter> void registerType() {
    cFilterFactory::RegisterFilterType(Filter().GetXmlType(),
                                       [] { return std::make_shared<Filter>(); });
}

} // namespace

void RegisterCompositeFilterTypes() {
    registerType<cQNFMultiFilter>();
    registerType<cQNFExtractData>();
    registerType<cQNFRegularExpression>();
}
