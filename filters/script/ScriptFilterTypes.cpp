#include "ScriptFilterTypes.h"

#include "cFilterFactory.h"
#include "cQNFBasicScript.h"

void RegisterScriptFilterTypes() {
    cFilterFactory::RegisterFilterType(cQNFBasicScript().GetXmlType(),
                                       [] { return std::make_shared<cQNFBasicScript>(); });
}
