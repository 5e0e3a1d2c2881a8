#include "CompositeFilterTypes.h"

#include "cFilterFactory.h"
#include "cQNFExtractData.h"
#include "cQNFMultiFilter.h"
#include "cQNFRegularExpression.h"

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
