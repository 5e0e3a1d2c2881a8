// The application itself, started and serving D-Bus until it ends: the one instance on the
// session bus, which a start that finds the name taken hands its request to instead.
#pragma once

#include "app/ipc/ProgramRun.h"

namespace ApplicationRun {

// Runs the request's start with the layer's windows, if any; the exit status.
int Run(const CommandLine::Request& request, const ProgramRun::WindowLayer* windows);

} // namespace ApplicationRun
