// The desktop's status item that shows the status-bar menu: an icon in the system tray whose
// menu opens on a click. The menu and its items are the caller's; the backend only shows them.
#pragma once

#include <QIcon>
#include <QString>

class QMenu;

class iStatusItemBackend {
public:
    virtual ~iStatusItemBackend() = default;
    // Whether the desktop can show a status item now.
    virtual bool Available() = 0;
    // Puts the status item into the tray with the menu (not owned), the icon and the tooltip;
    // an earlier one is taken out first.
    virtual void Create(QMenu* menu, const QIcon& icon, const QString& toolTip) = 0;
    // Takes the status item out of the tray; nothing when none is shown.
    virtual void Close() = 0;
};
