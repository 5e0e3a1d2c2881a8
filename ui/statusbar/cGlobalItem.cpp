/*
 * Turns the action's triggered signal into a call on the owning menu, which is held by reference
 * and must outlive the entry.
 */
#include "ui/statusbar/cGlobalItem.h"

#include "ui/statusbar/cGlobalMenu.h"

cGlobalItem::cGlobalItem(cGlobalMenu& owner, const QString& title, std::string id,
                         GlobalEntryKind kind, QObject* parent)
    : QAction(title, parent), Owner(owner), Id(std::move(id)), Kind(kind) {
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

void cGlobalItem::Event_Action() {
    Owner.ItemChosen(Id, Kind);
}
