#include "PatternFilterTypes.h"

#include "cFilterFactory.h"
#include "cQNFPatternInsert.h"
#include "cQNFReplacePattern.h"
#include "cQNFSortPattern.h"
#include "cQNFWordTable.h"

namespace {

template <class Filter> void registerType() {
    cFilterFactory::RegisterFilterType(Filter().GetXmlType(),
                                       [] { return std::make_shared<Filter>(); });
}

} // namespace

void RegisterPatternFilterTypes() {
    registerType<cQNFReplacePattern>();
    registerType<cQNFPatternInsert>();
    registerType<cQNFWordTable>();
    registerType<cQNFSortPattern>();
}
