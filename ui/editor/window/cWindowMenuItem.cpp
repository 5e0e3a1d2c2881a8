#include "cWindowMenuItem.h"

#include "iWMWindow.h"

#include <QApplication>
#include <QWidget>

cWindowMenuItem::cWindowMenuItem(const QString& text, QObject* parent) : QAction(text, parent) {
    connect(this, &QAction::triggered, this, [this] { Action(); });
}

bool cWindowMenuItem::Action() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<iWMWindow*>(widget);
        if (!window || window->GetUUID() != UUID)
            continue;
        widget->show();
        widget->raise();
        widget->activateWindow();
        return true;
    }
    return false;
}
