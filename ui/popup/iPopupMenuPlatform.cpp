#include "ui/popup/iPopupMenuPlatform.h"

#include "ui/popup/QtPopupMenuPlatform.h"

namespace PopupMenuPlatform {

namespace {
iPopupMenuPlatform* installed = nullptr;
}

void Install(iPopupMenuPlatform* platform) {
    installed = platform;
}

iPopupMenuPlatform& Current() {
    static QtPopupMenuPlatform qt;
    return installed ? *installed : qt;
}

} // namespace PopupMenuPlatform
