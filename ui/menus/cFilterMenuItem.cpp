#include "ui/menus/cFilterMenuItem.h"

#include "ui/menus/MenuRouting.h"
#include "ui/menus/cFilterMenu.h"
#include "ui/menus/cMenuBar.h"
#include "ui/menus/iMenuEditor.h"

#include <QMenu>

cFilterMenuItem::cFilterMenuItem(cFilterMenu* owner, QObject* parent)
    : QAction(parent), Owner(owner) {
    setEnabled(false);
    setSeparator(owner == nullptr);
    connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

cFilterMenuItem::~cFilterMenuItem() {
    Owner = nullptr;
}

void cFilterMenuItem::SetFilter(const std::string& name) {
    Filter = name;
    setText(cMenuBar::DataCaption(name));
}

QMenu& cFilterMenuItem::CategoryMenu() {
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        setMenu(submenu_.get());
        // The entries of a category follow the menu's state when the submenu opens.
        connect(submenu_.get(), &QMenu::aboutToShow, this, [this] {
            for (QAction* action : submenu_->actions())
                if (auto* entry = qobject_cast<cFilterMenuItem*>(action))
                    entry->Event_EnableMenu();
        });
    }
    return *submenu_;
}

void cFilterMenuItem::Event_EnableMenu() {
    setEnabled(Owner && Owner->GetEnableFilterItems());
}

bool cFilterMenuItem::Event_Action() {
    auto* editor = dynamic_cast<iMenuEditor*>(MenuRouting::ActiveWindow());
    if (!editor)
        return false;
    editor->FilterApply({Variant(Filter)}, false);
    return true;
}
