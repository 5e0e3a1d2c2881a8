/*
 * Rebuilds the History entries from the front window's history server and enables or disables
 * them. Each rebuild removes the old entries first, so repeating it adds no duplicates.
 */
#include "ui/editor/window/cHistoryMenu.h"

#include "ui/editor/window/FrontWindow.h"
#include "ui/editor/window/cHistoryMenuItem.h"
#include "ui/editor/window/cVorlaneEditor.h"

#include <memory>
#include <vector>

cHistoryMenu::cHistoryMenu(QWidget* parent) : QMenu(QStringLiteral("History"), parent) {
    connect(this, &QMenu::aboutToShow, this, [this] { Event_EnableMenu(); });
}

void cHistoryMenu::RemoveHMItems() {
    // A copy of the list, since removeAction changes the menu's own while the loop runs.
    const QList<QAction*> children = actions();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* item = qobject_cast<cHistoryMenuItem*>(*it)) {
            removeAction(item);
            delete item;
        }
}

void cHistoryMenu::RefreshItems() {
    RemoveHMItems();
    QWidget* front = FrontWindow();
    auto* window = dynamic_cast<iHistoryWindow*>(front);
    iHistoryServer* server = window ? window->hmGetHistoryServer() : nullptr;
    if (!server)
        return;
    std::vector<std::unique_ptr<cHistoryMenuItem>> items;
    server->hmGetHistoryItems(items);
    // A rebuild may come after the window enabled its menus: the entries follow its busy state.
    auto* editor = dynamic_cast<cVorlaneEditor*>(front);
    // A front window that is no cVorlaneEditor has no busy state to ask and counts as idle.
    const bool enabled = !editor || !editor->GetIsBusy();
    for (auto& item : items) {
        // The menu becomes the owner as parent before release gives the item up; addAction alone
        // takes no ownership.
        item->setParent(this);
        item->setEnabled(enabled && item->Restorable);
        addAction(item.release());
    }
}

void cHistoryMenu::Enable(bool enabled) {
    setEnabled(enabled);
    for (QAction* action : actions())
        if (auto* item = qobject_cast<cHistoryMenuItem*>(action))
            item->setEnabled(enabled && item->Restorable);
}
