// The ordered registry of object factories through which stored objects come back to life: the
// factories are asked in registration order and the first object made wins. The application
// fills it once at start-up, before any XML is read.
#pragma once

#include "filters/model/iInstanceFactory.h"

#include <memory>
#include <vector>

class FactoryRegistry : public iInstanceFactory {
public:
    // The application's registry, which the XML streamer asks by default.
    static FactoryRegistry& Application();

    // Appends the factory unless the same object is already registered.
    void RegisterFactory(std::shared_ptr<iInstanceFactory> factory);
    void UnregisterFactory(const std::shared_ptr<iInstanceFactory>& factory);

    // The first non-nil answer of the factories, asked with the name unchanged; nil when none
    // answers.
    Variant CreateInstance(const std::string& typeName) override;

private:
    std::vector<std::shared_ptr<iInstanceFactory>> Factories;
};
