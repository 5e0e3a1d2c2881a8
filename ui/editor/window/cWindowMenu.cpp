/*
 * Rebuilds the window entries just before the menu opens: the old entries are deleted, each
 * tracked window that wants to be listed makes a new one, and the sorted result is appended behind
 * the actions already there.
 */
#include "ui/editor/window/cWindowMenu.h"

#include "common/ArrayExt.h"
#include "common/CaseFold.h"
#include "common/QtText.h"
#include "ui/desktop/WindowTracker.h"
#include "ui/editor/window/cWindowMenuItem.h"
#include "ui/interfaces/iWMWindow.h"

#include <QWidget>

#include <string>
#include <vector>

cWindowMenu::cWindowMenu() {
    setTitle(QStringLiteral("Window"));
    connect(this, &QMenu::aboutToShow, this, &cWindowMenu::Event_EnableMenu);
}

void cWindowMenu::Event_EnableMenu() {
    RefreshItems();
}

void cWindowMenu::RefreshItems() {
    RemoveWMItems();
    std::vector<std::string> keys;
    std::vector<cWindowMenuItem*> items;
    for (QWidget* window : WindowTracker::Windows()) {
        auto* listed = dynamic_cast<iWMWindow*>(window);
        if (!listed || !listed->wmDisplayItem())
            continue;
        // The entry leaves its unique_ptr here, so the menu becomes its parent and owner.
        cWindowMenuItem* item = listed->wmGetItem().release();
        item->setParent(this);
        keys.push_back(QtText::toUtf8(item->text()));
        items.push_back(item);
    }
    // The two lists run in parallel, keys[i] being the title of items[i], and must be filled
    // together.
    ArrayExt::BinarySortByKey(keys, items, CaseFold::Compare);
    for (cWindowMenuItem* item : items)
        addAction(item);
}

void cWindowMenu::RemoveWMItems() {
    const QList<QAction*> children = actions();
    for (qsizetype i = children.size() - 1; i >= 0; --i)
        if (auto* item = qobject_cast<cWindowMenuItem*>(children[i])) {
            // Taking an action out of the menu does not free it, hence the delete.
            removeAction(item);
            delete item;
        }
}
