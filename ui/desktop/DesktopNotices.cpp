#include "ui/desktop/DesktopNotices.h"

#include "common/CommonDialogs.h"
#include "platform/desktop/layer/DesktopLayer.h"

namespace DesktopNotices {

namespace {

constexpr const char* kUnavailable =
    "Filtering the selection of other applications, hot keys, hot corners and capturing a hot key "
    "need an X11 desktop with the XTest extension, which this session does not offer. These "
    "features are switched off.";
constexpr const char* kX11Only =
    "This is a Wayland session: Vorlane can read the keys and copy and paste only in X11 "
    "applications.";

bool told = false;

} // namespace

bool DesktopAvailable() {
    const bool available = DesktopLayer::Get().Available();
    if (!told && (!available || DesktopLayer::ReachesX11Only())) {
        told = true;
        CommonDialogs::MsgDialog(available ? kX11Only : kUnavailable);
    }
    return available;
}

} // namespace DesktopNotices
