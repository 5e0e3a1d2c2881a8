// The window layer's search services installed for a test as the composition root installs them,
// and removed when it goes.
#pragma once

#include "filters/search/iSearchServices.h"
#include "ui/search/SearchWindowServices.h"

class InstalledSearch {
public:
    explicit InstalledSearch(SearchWindowServices& host)
        : installed_(SearchServices::Slot, &host) {}

private:
    const ServiceSlot<iSearchServices>::Scoped installed_;
};
