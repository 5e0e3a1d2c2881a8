#include "platform/desktop/layer/DesktopLayer.h"

#include "platform/desktop/layer/UnavailableDesktop.h"

#include <QString>
#include <QtGlobal>

namespace DesktopLayer {

namespace {

// Lives for the whole run and is never destroyed, so that no code at exit talks to a display
// that may already be gone.
iDesktop* own = nullptr;

std::unique_ptr<iDesktop> open() {
    if (Opener opener = OpenerSlot.Get())
        if (auto desktop = opener())
            return desktop;
    return std::make_unique<UnavailableDesktop>(BellSlot.Get());
}

} // namespace

iDesktop& Get() {
    if (iDesktop* installed = Slot.Get())
        return *installed;
    if (!own)
        own = open().release();
    return *own;
}

bool ReachesX11Only() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace DesktopLayer
