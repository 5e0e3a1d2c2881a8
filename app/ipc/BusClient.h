// What a start needs of the session bus to hand its request to the running program. The program
// with windows links it (dbus/Forwarding.h); the command loads it from a module of its own
// (BusClientModule.h), so that a start without a bus loads none of the D-Bus libraries. The
// module and the command share this header and the types of the request it carries (the
// command line's request, and a filter request's items for its texts), and nothing else.
#pragma once

#include "app/ipc/CommandLine.h"

#include <string>

struct BusClient {
    struct Answer {
        // What the running program answered to print on standard output (filtered texts).
        std::string Output;
        // What its scripts printed, for standard error.
        std::string Printed;
        // Empty when the request succeeded.
        std::string Error;
    };

    // Whether a program of this user serves the D-Bus name on the session bus.
    bool (*InstanceRunning)() = nullptr;
    // Sends the request (files made absolute here, a filter request's text already read).
    Answer (*Send)(const CommandLine::Request& request) = nullptr;

    // The module's one entry point, answering its client.
    using GetFunction = const BusClient* (*)();
    static constexpr const char* kGetName = "VorlaneBusClientGet";
};
