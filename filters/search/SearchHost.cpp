/*
 * Keeps one iSearchHost pointer for later callers, null until one is installed.
 */
#include "filters/search/iSearchHost.h"

namespace SearchHost {

namespace {
iSearchHost* installed = nullptr;
}

void Install(iSearchHost* host) {
    installed = host;
}

iSearchHost* Get() {
    return installed;
}

} // namespace SearchHost
