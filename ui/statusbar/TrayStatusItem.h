// The status item on the desktop's system tray (StatusNotifierItem or the XEmbed tray), through
// QSystemTrayIcon; its menu opens on a left click as on a right click.
#pragma once

#include "ui/statusbar/iStatusItemBackend.h"

#include <memory>

class QSystemTrayIcon;

class TrayStatusItem : public iStatusItemBackend {
public:
    TrayStatusItem();
    ~TrayStatusItem() override;

    bool Available() override;
    void Create(QMenu* menu, const QIcon& icon, const QString& toolTip) override;
    void Close() override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};
