// The command's client of the session bus, from a module loaded only when a session bus may be
// reachable: a start without one loads neither Qt D-Bus nor the D-Bus library, and filters here.
#pragma once

#include "app/ipc/BusClient.h"

namespace BusClientModule {

// The client when a session bus may be reachable (DBUS_SESSION_BUS_ADDRESS or
// DBUS_STARTER_ADDRESS set, or $XDG_RUNTIME_DIR/bus there); none when no bus can be. The module
// is loaded when the client is first used; its functions raise a RuntimeException naming the
// module when it cannot be loaded.
const BusClient* Reachable();

} // namespace BusClientModule
