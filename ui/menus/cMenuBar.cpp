#include "ui/menus/cMenuBar.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "ui/menus/MenuMnemonics.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace {

// Every registry alive, so that a window's menubar leads back to its registry.
std::vector<cMenuBar*>& registries() {
    static std::vector<cMenuBar*> all;
    return all;
}

// The keys Linux programs give these commands, which work beside the menubar's own; the menus
// show the menubar's.
struct DesktopKey {
    std::string_view Item;
    const char* Key;
};
constexpr DesktopKey kDesktopKeys[] = {
    {"mExit", "Ctrl+Q"},
    {"mRedo", "Ctrl+Shift+Z"},
    {"mFindNext", "F3"},
    {"mFindPrevious", "Shift+F3"},
};

QAction::MenuRole roleOf(MenuItemClass itemClass) {
    switch (itemClass) {
    case MenuItemClass::QuitMenuItem:
        return QAction::QuitRole;
    case MenuItemClass::PrefsMenuItem:
        return QAction::PreferencesRole;
    case MenuItemClass::AppleMenuItem:
        return QAction::AboutRole;
    case MenuItemClass::MenuItem:
        break;
    }
    return QAction::NoRole;
}

} // namespace

cMenuBar::cMenuBar() {
    registries().push_back(this);
}

cMenuBar::~cMenuBar() {
    std::erase(registries(), this);
    for (const auto& bar : bars_)
        delete bar.data();
}

QAction* cMenuBar::Find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : entries_[found->second].Action;
}

QAction& cMenuBar::Item(std::string_view name) const {
    QAction* action = Find(name);
    if (!action)
        Universals::ThrowError("The menubar has no item " + std::string(name) + ".");
    return *action;
}

QAction* cMenuBar::Child(std::string_view name) const {
    QAction* action = Find(name);
    const auto isMenu = [&](const QMenu* menu) { return menu->menuAction() == action; };
    return action && std::any_of(menus_.begin(), menus_.end(), isMenu) ? action : nullptr;
}

QMenu* cMenuBar::Submenu(std::string_view name) const {
    const Entry* entry = entryOf(Find(name));
    return entry ? entry->Menu : nullptr;
}

std::string cMenuBar::NameOf(const QAction* action) const {
    return entryOf(action) ? QtText::toUtf8(action->objectName()) : std::string();
}

bool cMenuBar::GetAutoEnable(const QAction* action) const {
    const Entry* entry = entryOf(action);
    return entry && entry->AutoEnable;
}

MenuItemClass cMenuBar::GetClass(const QAction* action) const {
    const Entry* entry = entryOf(action);
    return entry ? entry->Class : MenuItemClass::MenuItem;
}

std::vector<QAction*> cMenuBar::Items() const {
    std::vector<QAction*> items;
    items.reserve(entries_.size());
    for (const Entry& entry : entries_)
        items.push_back(entry.Action);
    return items;
}

QMenuBar* cMenuBar::CreateMenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
    std::erase_if(bars_, [](const QPointer<QMenuBar>& shown) { return shown.isNull(); });
    bars_.emplace_back(bar);
    return bar;
}

cMenuBar* cMenuBar::ShownBy(const QWidget* window) {
    if (!window)
        return nullptr;
    for (cMenuBar* registry : registries())
        for (const auto& bar : registry->bars_)
            if (bar && bar->window() == window)
                return registry;
    return nullptr;
}

void cMenuBar::ResetEnabled() {
    // A menu title stays enabled: a disabled title could not be opened, and opening it is what
    // runs the pass that enables its items.
    for (const Entry& entry : entries_)
        if (!entry.Title)
            entry.Action->setEnabled(entry.AutoEnable);
}

QString cMenuBar::DataCaption(std::string_view text) {
    return QtText::fromUtf8(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString cMenuBar::KeySequenceText(std::string_view shortcut) {
    QString sequence = QtText::fromUtf8(shortcut);
    // "Cmd+" before "Option+" so that no key named in the text is touched.
    sequence.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    sequence.replace(QLatin1String("Option+"), QLatin1String("Alt+"));
    return sequence;
}

QMenu* cMenuBar::AppendMenu(std::string_view name, std::string_view caption, bool autoEnable,
                            QMenu* menu) {
    QMenu* adopted = adopt(name, caption, autoEnable, menu);
    entries_.back().Title = true;
    menus_.push_back(adopted);
    // The pass runs for whichever window opens the menu: the active one.
    connect(adopted, &QMenu::aboutToShow, this, &cMenuBar::AboutToShowMenu);
    return adopted;
}

QAction* cMenuBar::AppendItem(std::string_view parent, std::string_view name,
                              std::string_view caption, std::string_view shortcut, bool autoEnable,
                              MenuItemClass itemClass, int32_t index) {
    QMenu& menu = parentMenu(parent);
    auto* action = new QAction(QtText::fromUtf8(caption), this);
    action->setObjectName(QtText::fromUtf8(name));
    action->setShortcut(QKeySequence(KeySequenceText(shortcut)));
    action->setMenuRole(roleOf(itemClass));
    menu.addAction(action);
    const Entry entry{action, autoEnable, itemClass, nullptr};
    record(name, entry);
    const std::string itemName(name);
    connect(action, &QAction::triggered, this,
            [this, itemName, index] { choose(entries_[byName_.at(itemName)], itemName, index); });
    return action;
}

QMenu* cMenuBar::AppendSubmenu(std::string_view parent, std::string_view name,
                               std::string_view caption, bool autoEnable, QMenu* menu) {
    QMenu& holder = parentMenu(parent);
    QMenu* adopted = adopt(name, caption, autoEnable, menu);
    holder.addMenu(adopted);
    return adopted;
}

void cMenuBar::AppendSeparator(std::string_view parent, std::string_view name) {
    QAction* separator = parentMenu(parent).addSeparator();
    separator->setObjectName(QtText::fromUtf8(name));
    // A separator is never chosen, so its state does not matter; it stays as built.
    record(name, Entry{separator, true, MenuItemClass::MenuItem, nullptr});
}

void cMenuBar::AppendRows(std::span<const MenuRow> rows, const MenuFor& menuFor) {
    for (const MenuRow& row : rows) {
        QMenu* menu = menuFor && row.RowKind == MenuRow::Submenu ? menuFor(row.Name) : nullptr;
        if (row.RowKind == MenuRow::Separator)
            AppendSeparator(row.Parent, row.Name);
        else if (row.RowKind == MenuRow::Command)
            AppendItem(row.Parent, row.Name, row.Caption, row.Shortcut, row.AutoEnable, row.Class,
                       row.Index);
        else if (row.Parent.empty())
            AppendMenu(row.Name, row.Caption, row.AutoEnable, menu);
        else
            AppendSubmenu(row.Parent, row.Name, row.Caption, row.AutoEnable, menu);
    }
    addDesktopKeys();
    QList<QAction*> titles;
    for (QMenu* menu : menus_) {
        titles.append(menu->menuAction());
        MenuMnemonics::Attach(*menu);
    }
    MenuMnemonics::Assign(titles);
}

void cMenuBar::addDesktopKeys() {
    for (const DesktopKey& desktop : kDesktopKeys) {
        QAction* action = Find(desktop.Item);
        const QKeySequence key(QLatin1String(desktop.Key));
        // A key that this menubar already gives to any item stays that item's.
        const bool taken = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.Action->shortcuts().contains(key);
        });
        if (action && !taken && !action->shortcut().isEmpty())
            action->setShortcuts({action->shortcut(), key});
    }
}

QMenu* cMenuBar::adopt(std::string_view name, std::string_view caption, bool autoEnable,
                       QMenu* menu) {
    if (!menu)
        menu = new QMenu;
    ownedMenus_.emplace_back(menu);
    menu->setTitle(QtText::fromUtf8(caption));
    menu->menuAction()->setObjectName(QtText::fromUtf8(name));
    record(name, Entry{menu->menuAction(), autoEnable, MenuItemClass::MenuItem, menu});
    return menu;
}

void cMenuBar::record(std::string_view name, const Entry& entry) {
    const std::string key(name);
    if (byName_.count(key))
        Universals::ThrowError("The menubar already has an item " + key + ".");
    byName_.emplace(key, entries_.size());
    byAction_.emplace(entry.Action, entries_.size());
    entries_.push_back(entry);
}

const cMenuBar::Entry* cMenuBar::entryOf(const QAction* action) const {
    const auto found = byAction_.find(action);
    return found == byAction_.end() ? nullptr : &entries_[found->second];
}

QMenu& cMenuBar::parentMenu(std::string_view parent) const {
    QMenu* menu = Submenu(parent);
    if (!menu)
        Universals::ThrowError("The menubar has no menu " + std::string(parent) + ".");
    return *menu;
}

void cMenuBar::choose(const Entry& entry, const std::string& name, int32_t index) {
    if (entry.Class == MenuItemClass::QuitMenuItem)
        emit QuitChosen();
    else
        emit Chosen(name, index);
}

void cMenuBar::applyRules(std::string_view item, std::optional<bool> enabled,
                          std::optional<bool> checked) {
    const Entry* entry = entryOf(Find(item));
    if (!entry)
        return; // an item of another menubar
    if (enabled)
        entry->Action->setEnabled(*enabled);
    if (checked) {
        entry->Action->setCheckable(true);
        entry->Action->setChecked(*checked);
    }
}
