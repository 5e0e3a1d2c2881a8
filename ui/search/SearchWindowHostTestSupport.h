// The window layer's search host installed for a test as the composition root installs it, and
// removed when it goes.
#pragma once

#include "filters/search/iSearchHost.h"
#include "ui/search/SearchWindowHost.h"

class InstalledSearch {
public:
    explicit InstalledSearch(SearchWindowHost& host) : installed_(SearchHost::Slot, &host) {}

private:
    const ServiceSlot<iSearchHost>::Scoped installed_;
};
