// The hosts through which the filter model and the script engine reach the open filter library
// and the program, and the library itself as the filter types reach it: each in its slot while
// this lives, so that the slots are filled when the library opens and emptied before it goes.
#pragma once

#include "app/application/AppFilterHost.h"
#include "app/application/AppScriptHost.h"
#include "filters/model/iFilterHost.h"
#include "filters/model/iFilterLibrary.h"
#include "filters/script/iBasicScriptHost.h"
#include "library/cFilterManager.h"

class LibraryHosts {
public:
    // Both must outlive it.
    LibraryHosts(cFilterManager& library, const AppServices& services)
        : filters_(library, services), scripts_(library, services),
          filterHost_(FilterHost::Slot, &filters_), scriptHost_(BasicScriptHost::Slot, &scripts_),
          library_(FilterLibrary::Slot, &library) {}

private:
    AppFilterHost filters_;
    AppScriptHost scripts_;
    ServiceSlot<iFilterHost>::Scoped filterHost_;
    ServiceSlot<iBasicScriptHost>::Scoped scriptHost_;
    ServiceSlot<iFilterLibrary>::Scoped library_;
};
