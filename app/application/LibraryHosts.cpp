/*
 * Builds both hosts over one library and one set of services, puts them and the library in their
 * slots, and empties the slots in reverse order.
 */
#include "app/application/LibraryHosts.h"

#include "filters/model/iFilterLibrary.h"
#include "library/cFilterManager.h"

LibraryHosts::LibraryHosts(cFilterManager& library, const AppServices& services)
    : filters_(library, services), scripts_(library, services) {
    FilterHost::Install(&filters_);
    BasicScriptHost::Install(&scripts_);
    FilterLibrary::Install(&library);
}

LibraryHosts::~LibraryHosts() {
    FilterLibrary::Install(nullptr);
    BasicScriptHost::Install(nullptr);
    FilterHost::Install(nullptr);
}
