// The services through which the filter model and the script engine reach the open filter library
// and the program, and the library itself as the filter types reach it: each in its slot while
// this lives, so that the slots are filled when the library opens and emptied before it goes.
#pragma once

#include "app/application/AppFilterServices.h"
#include "app/application/AppScriptServices.h"
#include "filters/model/iFilterLibrary.h"
#include "filters/model/iFilterServices.h"
#include "filters/script/iBasicScriptServices.h"
#include "library/cFilterManager.h"

class OpenLibraryServices {
public:
    // Both must outlive it.
    OpenLibraryServices(cFilterManager& library, const AppServices& services)
        : filters_(library, services), scripts_(library, services),
          filterServices_(FilterServices::Slot, &filters_),
          scriptServices_(BasicScriptServices::Slot, &scripts_),
          library_(FilterLibrary::Slot, &library) {}

private:
    AppFilterServices filters_;
    AppScriptServices scripts_;
    ServiceSlot<iFilterServices>::Scoped filterServices_;
    ServiceSlot<iBasicScriptServices>::Scoped scriptServices_;
    ServiceSlot<iFilterLibrary>::Scoped library_;
};
