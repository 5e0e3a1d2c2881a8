// The document windows installed on the application: the widgets' application object, the
// message boxes as the stock dialogs, printing, and the window layer the application reaches.
// With main.cpp this is the composition root: it builds every layer's objects and wires them
// together, so it alone may include every layer.
#pragma once

#include "app/ipc/ProgramRun.h"

namespace WindowLayer {

const ProgramRun::WindowLayer& Get();

} // namespace WindowLayer
