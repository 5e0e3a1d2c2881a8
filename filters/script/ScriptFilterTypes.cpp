/*
 * Registers the script filter under the type name a temporary instance reports, with a maker of
 * empty filters.
 */
#include "filters/script/ScriptFilterTypes.h"

#include "filters/model/cFilterFactory.h"
#include "filters/script/cQNFBasicScript.h"

void RegisterScriptFilterTypes() {
    cFilterFactory::RegisterFilterType(cQNFBasicScript().GetXmlType(),
                                       [] { return std::make_shared<cQNFBasicScript>(); });
}
