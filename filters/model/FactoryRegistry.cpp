/*
 * Keeps the factories in a vector whose order is the order of asking, so registering, removing and
 * looking up are linear walks over it.
 */
#include "filters/model/FactoryRegistry.h"

#include <algorithm>

FactoryRegistry& FactoryRegistry::Application() {
    static FactoryRegistry registry;
    return registry;
}

void FactoryRegistry::RegisterFactory(std::shared_ptr<iInstanceFactory> factory) {
    if (factory && std::find(Factories.begin(), Factories.end(), factory) == Factories.end())
        Factories.push_back(std::move(factory));
}

void FactoryRegistry::UnregisterFactory(const std::shared_ptr<iInstanceFactory>& factory) {
    // Factories are matched by pointer, so another object that answers the same names removes
    // nothing, and neither does null.
    const auto found = std::find(Factories.begin(), Factories.end(), factory);
    if (found != Factories.end())
        Factories.erase(found);
}

Variant FactoryRegistry::CreateInstance(const std::string& typeName) {
    for (const auto& factory : Factories) {
        Variant made = factory->CreateInstance(typeName);
        if (!made.IsNil())
            return made;
    }
    return Nil{};
}
