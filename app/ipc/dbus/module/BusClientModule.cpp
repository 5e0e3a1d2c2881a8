// The session bus client of the command, in a module that the command loads only when a bus may
// be reachable: it brings Qt D-Bus and the D-Bus library, which a start without a bus never
// loads.
#include "app/ipc/dbus/Forwarding.h"

extern "C" __attribute__((visibility("default"))) const BusClient* VorlaneBusClientGet() {
    return &Forwarding::Client();
}
