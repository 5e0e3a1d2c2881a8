// The self-filling Filter menu of the document and batch menubars. Behind the fixed items that
// the menubar puts in, it lists the library's favourite filters and then one submenu per
// category, each sorted by name without regard to letter case. A library change only marks the
// menu stale; the entries are rebuilt when the menu is next about to show, so a burst of
// changes costs one rebuild and a shortcut never costs one. The entries can be chosen only
// while the active window is an editor window that runs no task.
#pragma once

#include "core/interfaces/iFiltersUpdate.h"
#include "platform/threads/CriticalSection.h"

#include <QMenu>

#include <string>

class cFilterMenu : public QMenu, public iFiltersUpdate {
    Q_OBJECT

public:
    cFilterMenu();
    // Unregisters the menu as a listener of the library.
    ~cFilterMenu() override;

    // The menu's enabling pass: registration while unregistered, the deferred rebuild, and the
    // enabled state of the entries from the active window.
    void Event_EnableMenu();
    // Rebuilds all entries now.
    void RefreshItems();
    void FiltersUpdate() override;
    // Whether the entries are enabled, as the latest enabling pass found.
    bool GetEnableFilterItems() const { return EnableFilterItems; }

protected:
    void RemoveFMItems();
    void AppendFavorites();
    void AppendSeparator();
    void AppendCategory(const std::string& category);

private:
    bool IsRegistered = false;
    bool EnableFilterItems = false;
    bool NeedsUpdate = false;
    CriticalSection csUpdate;
};
