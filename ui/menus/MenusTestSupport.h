// Test support for the menus: a window that takes part in routing and records what reaches it,
// a walk of a registry into table rows, activation on the offscreen platform, and the properties
// that hold a participant's command table to the menubar it answers.
#pragma once

#include "app/application/AppMenuHandlers.h"
#include "ui/menus/cMenuBar.h"
#include "ui/menus/iMenuEditor.h"
#include "ui/menus/iMenuWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A top-level window showing the registry's menubar. Its handlers answer true for the items in
// handles; its enabling enables the items in enables; as an editor it records FilterApply.
class RoutedWindow : public QMainWindow, public iMenuWindow, public iMenuEditor {
public:
    explicit RoutedWindow(cMenuBar& bar) : bar_(bar) {
        setMenuBar(bar.CreateMenuBar(this));
        resize(400, 300);
    }
    bool MenuAction(std::string_view item, int32_t index) override {
        actions.push_back(std::string(item) + " " + std::to_string(index));
        return handles.count(std::string(item)) > 0;
    }
    void MenuEnable() override {
        ++passes;
        for (const std::string& item : enables)
            bar_.Item(item).setEnabled(true);
    }
    bool GetIsBusy() const override { return busy; }
    void FilterApply(const VariantList& filters, bool wholeText) override {
        applied.push_back(filters.front().StringBytes() + (wholeText ? " whole" : " selection"));
    }

    std::set<std::string> handles;
    std::set<std::string> enables;
    std::vector<std::string> actions;
    std::vector<std::string> applied;
    int passes = 0;
    bool busy = false;

private:
    cMenuBar& bar_;
};

// Shows the window and waits until it is the active window.
inline bool activate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The registry's items as rows "parent|name|caption|shortcut|kind|auto-enable", in menu order.
inline std::vector<std::string> tableRows(const cMenuBar& bar) {
    std::vector<std::string> rows;
    const auto kind = [&](const QAction* action) -> std::string {
        if (action->isSeparator())
            return "sep";
        if (action->menu())
            return "sub";
        switch (bar.GetClass(action)) {
        case MenuItemClass::QuitMenuItem:
            return "quit";
        case MenuItemClass::PrefsMenuItem:
            return "prefs";
        case MenuItemClass::AppleMenuItem:
            return "apple";
        case MenuItemClass::MenuItem:
            break;
        }
        return "cmd";
    };
    const auto row = [&](const std::string& parent, const QAction* action) {
        const std::string k = kind(action);
        const std::string autoEnable = k == "sep" ? "" : bar.GetAutoEnable(action) ? "on" : "off";
        const std::string caption = k == "sep" ? "-" : action->text().toStdString();
        return parent + "|" + bar.NameOf(action) + "|" + caption + "|" +
               action->shortcut().toString(QKeySequence::PortableText).toStdString() + "|" + k +
               "|" + autoEnable;
    };
    std::function<void(const std::string&, const QMenu*)> walk = [&](const std::string& parent,
                                                                     const QMenu* menu) {
        for (const QAction* action : menu->actions()) {
            if (bar.NameOf(action).empty())
                continue; // an entry of a self-filling menu
            rows.push_back(row(parent, action));
            if (action->menu())
                walk(bar.NameOf(action), action->menu());
        }
    };
    for (const QMenu* menu : bar.Menus()) {
        rows.push_back(row("", menu->menuAction()));
        walk(bar.NameOf(menu->menuAction()), menu);
    }
    return rows;
}

inline std::vector<std::string> splitRows(const char* table) {
    std::vector<std::string> rows;
    std::string text(table);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

// What a participant's command table says of each item it names: whether it handles the item and
// whether it rules its enabling.
struct CommandFacts {
    std::set<std::string> Handled;
    std::set<std::string> Ruled;
    std::vector<std::string> Named;
};

template <class Target, class State>
CommandFacts commandFacts(std::span<const MenuCommand<Target, State>> rows) {
    CommandFacts facts;
    for (const MenuCommand<Target, State>& row : rows) {
        facts.Named.emplace_back(row.Item);
        if (row.Run)
            facts.Handled.emplace(row.Item);
        if (row.EnabledWhen)
            facts.Ruled.emplace(row.Item);
    }
    return facts;
}

inline CommandFacts applicationFacts() {
    return commandFacts(AppMenuHandlers::Bindings());
}

// A command item of the menubar: neither a menu, a submenu nor a separator.
inline bool isCommandItem(const cMenuBar& bar, const QAction* action) {
    return !action->isSeparator() && !action->menu() && !bar.NameOf(action).empty();
}

// Each row names an item of the menubar once; a row with a handler names a command item, so the
// handler is reachable from the menubar; a row with a rule names an item the pass may disable
// (not a menu of the menubar itself, which stays enabled).
inline void expectRowsOnMenubar(const cMenuBar& bar, const CommandFacts& facts,
                                const char* participant) {
    std::set<std::string> seen;
    for (const std::string& item : facts.Named) {
        EXPECT_TRUE(seen.insert(item).second) << participant << " names " << item << " twice";
        const QAction* action = bar.Find(item);
        ASSERT_NE(action, nullptr) << participant << ": no item " << item;
        if (facts.Handled.count(item)) {
            EXPECT_TRUE(isCommandItem(bar, action)) << participant << ": " << item;
        }
        if (facts.Ruled.count(item)) {
            EXPECT_EQ(bar.Child(item), nullptr) << participant << ": " << item;
        }
    }
}

// The menubar as the window it is made for answers it, with the application behind the window:
// every command item is handled (the quit item quits by itself); every item the reset leaves
// disabled is ruled, or it could never be chosen; and no item is ruled by both, as a rule decides
// its item and the later one would undo the earlier.
inline void expectMenubarAnswered(const cMenuBar& bar, const CommandFacts& window,
                                  const CommandFacts& app) {
    for (const QAction* action : bar.Items()) {
        const std::string item = bar.NameOf(action);
        if (action->isSeparator() || bar.Child(item))
            continue;
        if (isCommandItem(bar, action) && bar.GetClass(action) != MenuItemClass::QuitMenuItem) {
            EXPECT_TRUE(window.Handled.count(item) || app.Handled.count(item)) << item;
        }
        const bool windowRules = window.Ruled.count(item) > 0;
        const bool appRules = app.Ruled.count(item) > 0;
        EXPECT_FALSE(windowRules && appRules) << item << " is ruled twice";
        if (!bar.GetAutoEnable(action)) {
            EXPECT_TRUE(windowRules || appRules) << item << " is never enabled";
        }
    }
}

// No key chooses two items of the menubar: its own shortcuts and the desktop's second ones.
inline void expectNoShortcutTwice(const cMenuBar& bar) {
    std::map<QKeySequence, std::string> owners;
    for (const QAction* action : bar.Items())
        for (const QKeySequence& key : action->shortcuts()) {
            const auto [owner, fresh] = owners.emplace(key, bar.NameOf(action));
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << owner->second << " and "
                               << bar.NameOf(action);
        }
}
