// An entry that the Filter menu makes: a filter entry (its caption and filter the filter's
// name), a category submenu (caption the category, no filter, entries of its own) or a
// separator (no owner). Entries start disabled; filter entries and submenus follow their menu's
// enabled state at each pass, and a separator is never enabled.
#pragma once

#include <QAction>
#include <QPointer>

#include <memory>
#include <string>

class QMenu;
class cFilterMenu;

class cFilterMenuItem : public QAction {
    Q_OBJECT

public:
    // A separator when owner is null.
    cFilterMenuItem(cFilterMenu* owner, QObject* parent);
    ~cFilterMenuItem() override;

    void SetFilter(const std::string& name);
    const std::string& GetFilter() const { return Filter; }
    // The submenu of a category entry, made on first use; the entry owns it.
    QMenu& CategoryMenu();

    // Enables the entry exactly when its menu enables its entries.
    void Event_EnableMenu();
    // Applies the entry's filter to the active editor window; false, doing nothing, when the
    // active window is no editor window.
    bool Event_Action();

private:
    std::string Filter;
    QPointer<cFilterMenu> Owner;
    std::unique_ptr<QMenu> submenu_;
};
