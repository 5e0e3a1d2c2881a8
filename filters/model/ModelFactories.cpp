/*
 * Fills the given registry with one new shared object per model factory; the order of the calls is
 * the order of registration, so moving a line changes it.
 */
#include "filters/model/ModelFactories.h"

#include "filters/model/FactoryRegistry.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cHotTrigger.h"
#include "filters/model/cStringPair.h"
#include "filters/model/ckwDictionary.h"

void RegisterModelFactories(FactoryRegistry& registry) {
    registry.RegisterFactory(std::make_shared<cFilterFactory>());
    registry.RegisterFactory(std::make_shared<ckwDictionary>());
    registry.RegisterFactory(std::make_shared<cHotTrigger>());
    registry.RegisterFactory(std::make_shared<cStringPair>());
}
