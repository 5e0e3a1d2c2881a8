#include "TextFilterTypes.h"

#include "cFilterFactory.h"
#include "cQNFBreakText.h"
#include "cQNFCharacterTable.h"
#include "cQNFInsertText.h"
#include "cQNFReplaceText.h"

namespace {

template <class Filter> void registerType() {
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
