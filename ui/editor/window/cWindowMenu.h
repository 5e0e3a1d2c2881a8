// The Window menu of the document menubar. Behind the fixed items that the menubar puts in, it
// lists one entry per open editor window, sorted by title. The entries are rebuilt each time the
// menu is about to show, so titles, the front window's check mark and the set of windows are
// always current, and no entry outlives the pass that made it.
#pragma once

#include <QMenu>

class cWindowMenu : public QMenu {
    Q_OBJECT

public:
    cWindowMenu();

    // The menu's enabling pass.
    void Event_EnableMenu();
    // Replaces the window entries with one per listed window, sorted by title.
    void RefreshItems();

protected:
    // Removes every window entry; the fixed items stay wherever they stand.
    void RemoveWMItems();
};
