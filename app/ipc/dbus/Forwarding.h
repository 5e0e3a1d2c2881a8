// A second start hands its request to the running program over D-Bus.
#pragma once

#include "app/ipc/BusClient.h"

namespace Forwarding {

// The client of the session bus that this program links.
const BusClient& Client();

} // namespace Forwarding
