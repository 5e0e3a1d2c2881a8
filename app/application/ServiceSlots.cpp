/*
 * Writes a set of services into six slots, the new set on construction and the saved earlier one
 * on destruction.
 */
#include "app/application/ServiceSlots.h"

#include "app/values/cPrintLayout.h"
#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "filters/search/iSearchServices.h"

namespace {

// Writes every slot, whatever the set leaves out: one with only Dialogs empties the other five, so
// nothing of the replaced set lingers.
void install(const AppServices& services) {
    CommonDialogs::PresenterSlot.Install(services.Dialogs);
    ClipboardFunctions::SystemClipboardSlot.Install(services.Clipboard);
    SearchServices::Slot.Install(services.Search);
    cPrintLayout::EditorSlot.Install(services.PrintLayout);
    DesktopLayer::OpenerSlot.Install(services.DesktopOpener);
    DesktopLayer::BellSlot.Install(services.DesktopBell);
}

} // namespace

ServiceSlots::ServiceSlots(const AppServices& services, AppServices previous)
    : previous_(std::move(previous)) {
    install(services);
}

ServiceSlots::~ServiceSlots() {
    install(previous_);
}
