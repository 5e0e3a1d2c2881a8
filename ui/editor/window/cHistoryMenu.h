// The History submenu of the Edit menu: rebuilt each time it is about to show with one entry
// per history point of the front window, in the order its history server gives them, the
// current point checked. Its entries follow the window's busy state, so no point can be chosen
// while a task runs.
#pragma once

#include <QMenu>

class cHistoryMenu : public QMenu {
    Q_OBJECT
public:
    explicit cHistoryMenu(QWidget* parent = nullptr);

    void Event_EnableMenu() { RefreshItems(); }
    void RefreshItems();
    // The menu and its history entries.
    void Enable(bool enabled);

protected:
    void RemoveHMItems();
};
