#include "ui/menus/cFilterMenu.h"

#include "app/application/Vorlane.h"
#include "common/ArrayExt.h"
#include "library/cFilterManager.h"
#include "ui/menus/MenuRouting.h"
#include "ui/menus/cFilterMenuItem.h"
#include "ui/menus/cMenuBar.h"
#include "ui/menus/iMenuEditor.h"

#include <vector>

cFilterMenu::cFilterMenu() {
    connect(this, &QMenu::aboutToShow, this, [this] { Event_EnableMenu(); });
}

cFilterMenu::~cFilterMenu() {
    if (Vorlane* app = AppIfAny())
        app->UnregisterFiltersUpdate(this);
}

void cFilterMenu::Event_EnableMenu() {
    if (!IsRegistered) {
        if (Vorlane* app = AppIfAny()) {
            app->RegisterFiltersUpdate(this);
            if (app->HasFilterManager()) {
                RefreshItems();
                IsRegistered = true;
            }
        }
    }
    {
        CriticalSection::Hold hold(csUpdate);
        if (NeedsUpdate) {
            RefreshItems();
            NeedsUpdate = false;
        }
    }
    const auto* editor = dynamic_cast<const iMenuEditor*>(MenuRouting::ActiveWindow());
    EnableFilterItems = editor && !editor->GetIsBusy();
    for (QAction* action : actions())
        if (auto* entry = qobject_cast<cFilterMenuItem*>(action))
            entry->Event_EnableMenu();
}

void cFilterMenu::RefreshItems() {
    RemoveFMItems();
    AppendFavorites();
    std::vector<std::string> categories = App().GetFilterManager().GetCategories(false);
    if (categories.empty())
        return;
    ArrayExt::BinarySort(categories, false);
    AppendSeparator();
    for (const std::string& category : categories)
        AppendCategory(category);
}

void cFilterMenu::FiltersUpdate() {
    CriticalSection::Hold hold(csUpdate);
    NeedsUpdate = true;
}

void cFilterMenu::RemoveFMItems() {
    const QList<QAction*> children = actions();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* entry = qobject_cast<cFilterMenuItem*>(*it)) {
            removeAction(entry);
            delete entry;
        }
}

void cFilterMenu::AppendFavorites() {
    std::vector<std::string> names = App().GetFilterManager().GetNamesFavorite(true);
    if (names.empty())
        return;
    ArrayExt::BinarySort(names, false);
    AppendSeparator();
    for (const std::string& name : names) {
        auto* entry = new cFilterMenuItem(this, this);
        entry->SetFilter(name);
        addAction(entry);
    }
}

void cFilterMenu::AppendSeparator() {
    addAction(new cFilterMenuItem(nullptr, this));
}

void cFilterMenu::AppendCategory(const std::string& category) {
    std::vector<std::string> names = App().GetFilterManager().GetNamesByCategory(category);
    if (names.empty())
        return;
    ArrayExt::BinarySort(names, false);
    auto* submenu = new cFilterMenuItem(this, this);
    submenu->setText(cMenuBar::DataCaption(category));
    QMenu& entries = submenu->CategoryMenu();
    for (const std::string& name : names) {
        auto* entry = new cFilterMenuItem(this, &entries);
        entry->SetFilter(name);
        entries.addAction(entry);
    }
    addAction(submenu);
}
