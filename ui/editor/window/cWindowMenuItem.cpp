/*
 * Turns the choice of an entry into a search of the tracked windows for the stored identifier.
 */
#include "ui/editor/window/cWindowMenuItem.h"

#include "ui/desktop/UniversalsDesk.h"
#include "ui/desktop/WindowTracker.h"
#include "ui/interfaces/iWMWindow.h"

#include <QWidget>

cWindowMenuItem::cWindowMenuItem(const QString& text, QObject* parent) : QAction(text, parent) {
    // The answer is dropped here, so choosing an entry whose window is gone simply does nothing.
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

bool cWindowMenuItem::Event_Action() {
    for (QWidget* widget : WindowTracker::Windows()) {
        auto* window = dynamic_cast<iWMWindow*>(widget);
        if (window && window->GetUUID() == UUID) {
            UniversalsDesk::AppToFront(widget);
            return true;
        }
    }
    return false;
}
