/*
 * Captions an action from the last folder and name of its path and, when triggered, hands the
 * stored path to the server.
 */
#include "ui/menus/cRecentFileItem.h"

#include "app/application/iRecentFilesServer.h"
#include "ui/menus/cMenuBar.h"

cRecentFileItem::cRecentFileItem(iRecentFilesServer* server, std::filesystem::path file,
                                 QObject* parent)
    : QAction(parent), File(std::move(file)), RecentFilesServer(server) {
    setText(cMenuBar::DataCaption(File.parent_path().filename().string() + "/" +
                                  File.filename().string()));
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool cRecentFileItem::Event_Action() {
    // Without a server or a path, choosing the entry does nothing.
    if (RecentFilesServer && !File.empty())
        RecentFilesServer->RecentFiles_OpenFile(File);
    return false;
}
