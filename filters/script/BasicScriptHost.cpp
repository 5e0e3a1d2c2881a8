/*
 * Keeps one script host for the whole program: Install replaces it, Get returns it, and the result
 * is null until a host is installed.
 */
#include "filters/script/iBasicScriptHost.h"

namespace BasicScriptHost {

namespace {
// A plain pointer that is not deleted here, so the host's lifetime is up to whoever installs it.
iBasicScriptHost* installed = nullptr;
}

void Install(iBasicScriptHost* host) {
    installed = host;
}

iBasicScriptHost* Get() {
    return installed;
}

} // namespace BasicScriptHost
