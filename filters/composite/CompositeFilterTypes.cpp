#include "CompositeFilterTypes.h"

#include "cFilterFactory.h"
#include "cQNFRegularExpression.h"

void RegisterCompositeFilterTypes() {
    cFilterFactory::RegisterFilterType(cQNFRegularExpression().GetXmlType(),
                                       [] { return std::make_shared<cQNFRegularExpression>(); });
}
