// The one desktop of the run. On Qt's X11 platform it is the X11 desktop when the display and
// XTest can be opened; everywhere else it is unavailable, and says so instead of failing.
#pragma once

#include "iDesktop.h"

namespace DesktopLayer {

// The desktop; chosen on first use, after the application object exists.
iDesktop& Get();

// Puts another desktop in place (not owned), for tests; nullptr goes back to the run's own.
void Install(iDesktop* desktop);

// Whether the session is Wayland, where the X11 desktop reaches X11 applications only.
bool ReachesX11Only();

} // namespace DesktopLayer
