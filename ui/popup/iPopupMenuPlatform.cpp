/*
 * Answers the platform installed in the slot, or else one shared Qt platform.
 */
#include "ui/popup/iPopupMenuPlatform.h"

#include "ui/popup/QtPopupMenuPlatform.h"

namespace PopupMenuPlatform {

iPopupMenuPlatform& Current() {
    static QtPopupMenuPlatform qt;
    iPopupMenuPlatform* installed = Slot.Get();
    return installed ? *installed : qt;
}

} // namespace PopupMenuPlatform
