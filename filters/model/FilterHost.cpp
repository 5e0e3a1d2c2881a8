/*
 * Keeps a plain pointer to the host, null until Install sets it.
 */
#include "filters/model/iFilterHost.h"

namespace FilterHost {

namespace {
iFilterHost* installed = nullptr;
}

void Install(iFilterHost* host) {
    installed = host;
}

iFilterHost* Get() {
    return installed;
}

} // namespace FilterHost
