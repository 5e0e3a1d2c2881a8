/*
 * Sends a chosen entry's UUID to the history server of the front window, which is looked up at the
 * moment of the choice, not when the entry was made.
 */
#include "ui/editor/window/cHistoryMenuItem.h"

#include "ui/editor/window/FrontWindow.h"
#include "ui/interfaces/iHistoryServer.h"
#include "ui/interfaces/iHistoryWindow.h"

#include <QWidget>

cHistoryMenuItem::cHistoryMenuItem(const QString& text, QObject* parent) : QAction(text, parent) {
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

void cHistoryMenuItem::Event_Action() {
    auto* window = dynamic_cast<iHistoryWindow*>(FrontWindow());
    if (!window)
        return;
    if (iHistoryServer* server = window->hmGetHistoryServer())
        server->hmSetHistoryPoint(UUID);
}
