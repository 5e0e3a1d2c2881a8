/*
 * Keeps one unowned pointer to the image server, null until SetServer stores one.
 */
#include "ui/images/iImageServer.h"

namespace ImageServer {

namespace {
iImageServer* installed = nullptr;
}

void SetServer(iImageServer* server) {
    installed = server;
}

iImageServer* Server() {
    return installed;
}

} // namespace ImageServer
