// The status-bar menu switch: the menu follows "ShowGlobalMenu" at every publication of the
// preferences. There is no system-version test: a desktop without a tray makes Open fail.
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iGlobalMenu.h"

namespace {

constexpr char kNoTray[] =
    "This desktop shows no system tray, so Vorlane cannot show its status-bar menu.";

} // namespace

// The menu object is made even when it is to stay hidden. Then the wanted and the present state
// decide: wanted and closed opens it, wanted and open rebuilds it, unwanted and open closes it,
// unwanted and closed does nothing.
void Vorlane::RefreshGlobalMenu() {
    const bool show = PreferencesExt::preferenceFlag("ShowGlobalMenu", true);
    if (!GlobalMenu && services_.GlobalMenuMaker)
        GlobalMenu = services_.GlobalMenuMaker();
    if (!GlobalMenu)
        return;
    const bool open = GlobalMenu->GetIsOpen();
    if (show && !open)
        StartupGlobalMenu();
    else if (show)
        GlobalMenu->Reset();
    else if (open)
        ShutdownGlobalMenu();
}

void Vorlane::StartupGlobalMenu() {
    if (!GlobalMenu && services_.GlobalMenuMaker)
        GlobalMenu = services_.GlobalMenuMaker();
    if (!GlobalMenu)
        return;
    // Registration waits for a successful Open, so a new menu that fails can be destroyed without
    // leaving its pointer among the listeners.
    if (GlobalMenu->Open()) {
        RegisterFiltersUpdate(GlobalMenu.get());
        GlobalMenuUnavailable.clear();
    } else {
        GlobalMenu.reset();
        GlobalMenuUnavailable = kNoTray;
    }
    UpdateKeepRunning();
}

void Vorlane::ShutdownGlobalMenu() {
    if (!GlobalMenu)
        return;
    // Listening ends before the menu closes, so no library change reaches a closed menu. The
    // object is kept for RefreshGlobalMenu to open again.
    UnregisterFiltersUpdate(GlobalMenu.get());
    GlobalMenu->Close();
    UpdateKeepRunning();
}

void Vorlane::EnableGlobalMenu(bool enabled) {
    if (GlobalMenu)
        GlobalMenu->EnableGlobalMenu(enabled);
}
