// An entry of the status-bar menu that can be chosen: it keeps its menu, its identifier and what
// it stands for, and hands them to the menu when the user chooses it.
#pragma once

#include <QAction>

#include <string>

class cGlobalMenu;

// What an entry stands for: a command of the menu, or a library filter of that name. A filter
// entry never runs a command, whatever its name.
enum class GlobalEntryKind { Command, Filter };

class cGlobalItem : public QAction {
    Q_OBJECT

public:
    cGlobalItem(cGlobalMenu& owner, const QString& title, std::string id, GlobalEntryKind kind,
                QObject* parent);

    void Event_Action();

    cGlobalMenu& Owner;
    const std::string Id;
    const GlobalEntryKind Kind;
};
