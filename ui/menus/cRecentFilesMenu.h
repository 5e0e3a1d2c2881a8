// The Open Recent submenu. It keeps the fixed items the menubar puts in (Clear Menu, Clear
// Missing and a separator) and, behind them, one entry per file of the recent-files list. The
// entries are rebuilt only when the submenu is about to show and the list's stamp is later than
// the one seen at the last rebuild.
#pragma once

#include "app/application/iRecentFilesServer.h"

#include <QMenu>

#include <optional>

class cRecentFilesMenu : public QMenu {
    Q_OBJECT

public:
    cRecentFilesMenu();

    void Event_EnableMenu();
    // Rebuilds the file entries now.
    void RefreshItems();

protected:
    void RemoveRecentFileItems();

private:
    std::optional<RecentFilesStamp> LastUpdate;
};
