/*
 * Registers four pattern filters with the filter factory, each under its own XML type name with a
 * function that makes a new one.
 */
#include "filters/pattern/PatternFilterTypes.h"

#include "filters/model/cFilterFactory.h"
#include "filters/pattern/cQNFPatternInsert.h"
#include "filters/pattern/cQNFReplacePattern.h"
#include "filters/pattern/cQNFSortPattern.h"
#include "filters/pattern/cQNFWordTable.h"

namespace {

// A throwaway filter supplies the name, so Filter needs a default constructor.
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
