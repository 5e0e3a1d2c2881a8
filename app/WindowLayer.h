// The document windows installed on the application: the widgets' application object, the
// message boxes as the stock dialogs, printing, and the window layer the application reaches.
#pragma once

#include "app/ipc/ProgramRun.h"

namespace WindowLayer {

const ProgramRun::WindowLayer& Get();

} // namespace WindowLayer
