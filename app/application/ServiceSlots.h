// Fills the slots of the layers below from a set of services: the stock dialogs' presenter, the
// system clipboard under the program's copy, the search set's services, the print layout's editor,
// and how the desktop is opened and rings its bell. While it lives they hold what the services
// give (an empty service empties its slot); when it goes they hold again what the services it
// replaced gave. The composition root makes one for each set of services it builds, so no
// constructor installs itself and a layer's slots go with the layer. Slots are filled in app/
// only (layer_check refuses any other place): here, by the composition root for the window
// layer's own parts, and by the application for what lives while its library and preferences
// are open.
#pragma once

#include "app/application/AppServices.h"

class ServiceSlots {
public:
    // previous: the services the slots held before, put back at the end.
    ServiceSlots(const AppServices& services, AppServices previous);
    ~ServiceSlots();
    ServiceSlots(const ServiceSlots&) = delete;
    ServiceSlots& operator=(const ServiceSlots&) = delete;

private:
    AppServices previous_;
};
