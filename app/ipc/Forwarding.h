// A second start hands its request to the running program over D-Bus.
#pragma once

#include "app/ipc/CommandLine.h"

#include <optional>
#include <string>

namespace Forwarding {

// Whether a program of this user serves the D-Bus name on the session bus.
bool InstanceRunning();

struct Answer {
    // What the running program answered to print on standard output (filtered texts).
    std::string Output;
    // Empty when the request succeeded.
    std::string Error;
};

// Sends the request (files made absolute here, a filter request's text already read).
Answer Send(const CommandLine::Request& request);

} // namespace Forwarding
