#include "ui/menus/cRecentFilesMenu.h"

#include "app/application/Vorlane.h"
#include "common/Universals.h"
#include "ui/menus/cRecentFileItem.h"

cRecentFilesMenu::cRecentFilesMenu() {
    connect(this, &QMenu::aboutToShow, this, [this] { Event_EnableMenu(); });
}

namespace {

// The list's server is the application; asked anew each time rather than kept, since the
// application may not exist yet when the menubar is built.
iRecentFilesServer* recentFilesServer() {
    return AppIfAny();
}

} // namespace

void cRecentFilesMenu::Event_EnableMenu() {
    iRecentFilesServer* server = recentFilesServer();
    if (!server)
        return;
    if (!LastUpdate || server->RecentFiles_GetLastUpdate() > *LastUpdate)
        RefreshItems();
}

void cRecentFilesMenu::RefreshItems() {
    RemoveRecentFileItems();
    iRecentFilesServer* server = recentFilesServer();
    if (!server)
        return;
    LastUpdate = server->RecentFiles_GetLastUpdate();
    for (auto& file : server->RecentFiles_GetFiles()) {
        addAction(new cRecentFileItem(server, std::move(file), this));
        Universals::Yield();
    }
}

void cRecentFilesMenu::RemoveRecentFileItems() {
    const QList<QAction*> children = actions();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* entry = qobject_cast<cRecentFileItem*>(*it)) {
            removeAction(entry);
            delete entry;
        }
        Universals::Yield();
    }
}
