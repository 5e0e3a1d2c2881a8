// One menubar of the program as a registry of named items. The items are built once, in table
// order, and live as long as the registry; every window that shows the menubar gets a QMenuBar
// of its own holding the same menus, so an item's enabled state, check mark and caption belong
// to the item, whichever window shows it. A chosen item and a menu about to open are signalled;
// the menu routing, which each menubar is given to as it is built, takes them.
#pragma once

#include "app/application/MenuCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The framework's item classes that behave differently: the quit item quits without a handler;
// the preferences and application-menu items only tell a system with an application menu where
// they belong.
enum class MenuItemClass { MenuItem, QuitMenuItem, PrefsMenuItem, AppleMenuItem };

// One row of a menubar's table: an item and the menu or submenu it goes into (none for a menu
// of the menubar itself).
struct MenuRow {
    enum Kind { Command, Separator, Submenu };
    std::string_view Parent;
    std::string_view Name;
    std::string_view Caption;
    std::string_view Shortcut;
    Kind RowKind = Command;
    bool AutoEnable = false;
    MenuItemClass Class = MenuItemClass::MenuItem;
    // The item's index in an item array; -1 for an item of no array.
    int32_t Index = -1;
};

constexpr MenuRow CommandRow(std::string_view parent, std::string_view name,
                             std::string_view caption, std::string_view shortcut, bool autoEnable,
                             MenuItemClass itemClass = MenuItemClass::MenuItem) {
    return {parent, name, caption, shortcut, MenuRow::Command, autoEnable, itemClass};
}
constexpr MenuRow SeparatorRow(std::string_view parent, std::string_view name) {
    return {parent, name, "-", "", MenuRow::Separator};
}
constexpr MenuRow SubmenuRow(std::string_view parent, std::string_view name,
                             std::string_view caption, bool autoEnable) {
    return {parent, name, caption, "", MenuRow::Submenu, autoEnable};
}

class cMenuBar : public QObject {
    Q_OBJECT

public:
    ~cMenuBar() override;

    // The item of that name anywhere in the tree (menus and submenus are items too); nullptr
    // when there is none.
    QAction* Find(std::string_view name) const;
    // The same for an item the program relies on; raises a RuntimeException when it is missing.
    QAction& Item(std::string_view name) const;
    // A direct child of the menubar, that is one of its menus; nullptr otherwise.
    QAction* Child(std::string_view name) const;
    // The menu or submenu held by the item of that name; nullptr when there is none.
    QMenu* Submenu(std::string_view name) const;
    // The item's name; empty for an action the registry did not build.
    std::string NameOf(const QAction* action) const;
    bool GetAutoEnable(const QAction* action) const;
    MenuItemClass GetClass(const QAction* action) const;
    // Every built item, menus included, in build order.
    std::vector<QAction*> Items() const;
    const std::vector<QMenu*>& Menus() const { return menus_; }

    // A new QMenuBar, child of the window, holding the menus; the window puts it in place.
    QMenuBar* CreateMenuBar(QWidget* window);
    // The registry whose menubar the window shows; nullptr when it shows none.
    static cMenuBar* ShownBy(const QWidget* window);

    // The start of an enabling pass: items with auto-enable on are enabled, the others disabled
    // until a rule of the pass enables them.
    void ResetEnabled();
    // One participant's part of the pass: each row's rules for the items this menubar has. A rule
    // decides its item, enabled exactly when it holds, so each item has one participant ruling it
    // (the active window or the application); an item no rule names keeps its reset state.
    template <class Target, class State>
    void ApplyRules(std::span<const MenuCommand<Target, State>> rows, const State& state) {
        for (const MenuCommand<Target, State>& row : rows)
            applyRules(row.Item,
                       row.EnabledWhen ? std::optional(row.EnabledWhen(state)) : std::nullopt,
                       row.CheckedWhen ? std::optional(row.CheckedWhen(state)) : std::nullopt);
    }

    // A caption made from data (a filter, category, window or file name) shown as text: "&"
    // marks no access letter and "-" makes no separator.
    static QString DataCaption(std::string_view text);
    // The framework's shortcut notation ("Cmd+Option+N") as a Qt key sequence, Command as Ctrl
    // and Option as Alt; empty text gives no shortcut.
    static QString KeySequenceText(std::string_view shortcut);

signals:
    // An item was chosen; index as the item's (-1 for an item of no array). The quit item is
    // signalled by QuitChosen instead.
    void Chosen(const std::string& item, int32_t index);
    void QuitChosen();
    // A menu of the menubar is about to open: its items' state must be brought up to date.
    void AboutToShowMenu();

protected:
    cMenuBar();

    // Appends a menu to the menubar; menu is the self-filling class to use, a plain QMenu when
    // null. The registry owns it.
    QMenu* AppendMenu(std::string_view name, std::string_view caption, bool autoEnable,
                      QMenu* menu = nullptr);
    // Appends a command item at the end of the parent menu or submenu.
    QAction* AppendItem(std::string_view parent, std::string_view name, std::string_view caption,
                        std::string_view shortcut, bool autoEnable,
                        MenuItemClass itemClass = MenuItemClass::MenuItem, int32_t index = -1);
    // Appends a submenu holder at the end of the parent; menu as for AppendMenu.
    QMenu* AppendSubmenu(std::string_view parent, std::string_view name, std::string_view caption,
                         bool autoEnable, QMenu* menu = nullptr);
    void AppendSeparator(std::string_view parent, std::string_view name);
    // Appends the rows in order; a menu or submenu takes the self-filling class that menuFor
    // makes for its name, a plain QMenu when it makes none.
    using MenuFor = std::function<QMenu*(std::string_view name)>;
    void AppendRows(std::span<const MenuRow> rows, const MenuFor& menuFor = {});

private:
    struct Entry {
        QAction* Action = nullptr;
        bool AutoEnable = false;
        MenuItemClass Class = MenuItemClass::MenuItem;
        QMenu* Menu = nullptr;
        bool Title = false;
    };

    QMenu* adopt(std::string_view name, std::string_view caption, bool autoEnable, QMenu* menu);
    // Gives the desktop's standard keys to the items they stand for, as second shortcuts.
    void addDesktopKeys();
    void record(std::string_view name, const Entry& entry);
    const Entry* entryOf(const QAction* action) const;
    QMenu& parentMenu(std::string_view parent) const;
    void choose(const Entry& entry, const std::string& name, int32_t index);
    void applyRules(std::string_view item, std::optional<bool> enabled,
                    std::optional<bool> checked);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> byName_;
    std::unordered_map<const QAction*, size_t> byAction_;
    std::vector<QMenu*> menus_;
    std::vector<std::unique_ptr<QMenu>> ownedMenus_;
    std::vector<QPointer<QMenuBar>> bars_;
};
