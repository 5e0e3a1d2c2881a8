// Test support for the menus: a window that takes part in routing and records what reaches it,
// a walk of a registry into table rows, and activation on the offscreen platform.
#pragma once

#include "ui/menus/cMenuBar.h"
#include "ui/menus/iMenuEditor.h"
#include "ui/menus/iMenuWindow.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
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
