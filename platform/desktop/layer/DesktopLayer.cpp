#include "platform/desktop/layer/DesktopLayer.h"

#include "platform/desktop/layer/UnavailableDesktop.h"

#include <QString>
#include <QtGlobal>

namespace DesktopLayer {

namespace {

// Lives for the whole run and is never destroyed, so that no code at exit talks to a display
// that may already be gone.
iDesktop* own = nullptr;
iDesktop* installed = nullptr;
Opener opener = nullptr;
Bell bell = nullptr;

std::unique_ptr<iDesktop> open() {
    if (opener)
        if (auto desktop = opener())
            return desktop;
    return std::make_unique<UnavailableDesktop>(bell);
}

} // namespace

iDesktop& Get() {
    if (installed)
        return *installed;
    if (!own)
        own = open().release();
    return *own;
}

void Install(iDesktop* desktop) {
    installed = desktop;
}

void SetOpener(Opener open) {
    opener = open;
}

void SetBell(Bell ring) {
    bell = ring;
}

bool ReachesX11Only() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace DesktopLayer
