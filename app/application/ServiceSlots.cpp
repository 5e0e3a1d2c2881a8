#include "app/application/ServiceSlots.h"

#include "app/values/cPrintLayout.h"
#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "filters/search/iSearchHost.h"

namespace {

void install(const AppServices& services) {
    CommonDialogs::SetPresenter(services.Dialogs);
    ClipboardFunctions::SetSystemClipboard(services.Clipboard);
    SearchHost::Install(services.Search);
    cPrintLayout::SetEditor(services.PrintLayout);
    DesktopLayer::SetOpener(services.DesktopOpener);
    DesktopLayer::SetBell(services.DesktopBell);
}

} // namespace

ServiceSlots::ServiceSlots(const AppServices& services, AppServices previous)
    : previous_(std::move(previous)) {
    install(services);
}

ServiceSlots::~ServiceSlots() {
    install(previous_);
}
