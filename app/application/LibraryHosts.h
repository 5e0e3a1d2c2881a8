// The hosts through which the filter model and the script engine reach the open filter library
// and the program, and the library itself as the filter types reach it: each in its slot while
// this lives, so that the slots are filled when the library opens and emptied before it goes.
#pragma once

#include "app/application/AppFilterHost.h"
#include "app/application/AppScriptHost.h"

class LibraryHosts {
public:
    // Both must outlive it.
    LibraryHosts(cFilterManager& library, const AppServices& services);
    ~LibraryHosts();
    LibraryHosts(const LibraryHosts&) = delete;
    LibraryHosts& operator=(const LibraryHosts&) = delete;

private:
    AppFilterHost filters_;
    AppScriptHost scripts_;
};
