#include "DesktopLayer.h"

#include "UnavailableDesktop.h"
#include "X11Desktop.h"

#include <QGuiApplication>

#include <memory>

namespace DesktopLayer {

namespace {

// Lives for the whole run and is never destroyed, so that no code at exit talks to a display
// that may already be gone.
iDesktop* own = nullptr;
iDesktop* installed = nullptr;

std::unique_ptr<iDesktop> open() {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto x11 = X11Desktop::Open())
            return x11;
    return std::make_unique<UnavailableDesktop>();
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

bool ReachesX11Only() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace DesktopLayer
