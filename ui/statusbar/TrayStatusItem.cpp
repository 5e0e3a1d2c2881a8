/*
 * Holds at most one tray icon: Create closes the former one first, and Close hides it before
 * destroying it. The menu stays the caller's, since QSystemTrayIcon takes no ownership of it.
 */
#include "ui/statusbar/TrayStatusItem.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

TrayStatusItem::TrayStatusItem() = default;

TrayStatusItem::~TrayStatusItem() = default;

bool TrayStatusItem::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayStatusItem::Create(QMenu* menu, const QIcon& icon, const QString& toolTip) {
    Close();
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(toolTip);
    icon_->setContextMenu(menu);
    // The menu is the connection's context, so the slot is cut if the menu dies first.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, menu,
                     [menu](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger)
                             menu->popup(QCursor::pos());
                     });
    icon_->show();
}

void TrayStatusItem::Close() {
    if (icon_)
        icon_->hide();
    icon_.reset();
}
