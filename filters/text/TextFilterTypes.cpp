/*
 * Registers a maker for each text filter type with the filter factory, keyed by the XML name the
 * type itself reports.
 */
#include "filters/text/TextFilterTypes.h"

#include "filters/model/cFilterFactory.h"
#include "filters/text/cQNFBreakText.h"
#include "filters/text/cQNFCharacterTable.h"
#include "filters/text/cQNFInsertText.h"
#include "filters/text/cQNFReplaceText.h"

namespace {

template <class Filter> void registerType() {
    // A temporary filter supplies the name, so Filter must be default constructible.
    cFilterFactory::RegisterFilterType(Filter().GetXmlType(),
                                       [] { return std::make_shared<Filter>(); });
}

} // namespace

void RegisterTextFilterTypes() {
    registerType<cQNFReplaceText>();
    registerType<cQNFCharacterTable>();
    registerType<cQNFBreakText>();
    registerType<cQNFInsertText>();
}
