// The object factories of the filter model, in the order the application registers them first:
// the filter factory, a dictionary, a hot trigger and a string pair. The application registers
// the factories of its own objects after these.
#pragma once

class FactoryRegistry;

void RegisterModelFactories(FactoryRegistry& registry);
