#include "ModelFactories.h"

#include "FactoryRegistry.h"
#include "cFilterFactory.h"
#include "cHotTrigger.h"
#include "cStringPair.h"
#include "ckwDictionary.h"

void RegisterModelFactories(FactoryRegistry& registry) {
    registry.RegisterFactory(std::make_shared<cFilterFactory>());
    registry.RegisterFactory(std::make_shared<ckwDictionary>());
    registry.RegisterFactory(std::make_shared<cHotTrigger>());
    registry.RegisterFactory(std::make_shared<cStringPair>());
}
