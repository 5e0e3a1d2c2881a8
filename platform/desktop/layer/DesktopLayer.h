// The one desktop of the run: the one that the window layer's opener opens (the X11 desktop on
// Qt's X11 platform when the display and XTest can be opened); without an opener, or where it
// opens none, the desktop is unavailable, and says so instead of failing.
#pragma once

#include "platform/desktop/layer/iDesktop.h"
#include "platform/runtime/ServiceSlot.h"

#include <memory>

namespace DesktopLayer {

// The desktop; opened on first use, after the application object exists.
iDesktop& Get();

// How the run's own desktop is opened on first use; empty opens none.
using Opener = std::unique_ptr<iDesktop> (*)();
inline ServiceSlot<std::unique_ptr<iDesktop>()> OpenerSlot;

// How a desktop that could not be opened rings the bell: the window layer gives the GUI's bell,
// which works where the X11 desktop does not (Wayland, no XTest); empty rings none, as in a run
// without windows, whose messages go to standard error. Filled before the first use.
using Bell = void (*)();
inline ServiceSlot<void()> BellSlot;

// Another desktop in place of the run's own, for tests.
inline ServiceSlot<iDesktop> Slot;

// Whether the session is Wayland, where the X11 desktop reaches X11 applications only.
bool ReachesX11Only();

} // namespace DesktopLayer
