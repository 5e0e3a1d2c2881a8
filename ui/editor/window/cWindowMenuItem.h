// An entry of the Window menu, bound to its window by the window's identifier rather than its
// title, so that windows titled alike stay apart. Choosing it brings that window forward.
#pragma once

#include <QAction>

#include <string>

class cWindowMenuItem : public QAction {
    Q_OBJECT
public:
    explicit cWindowMenuItem(const QString& text, QObject* parent = nullptr);

    // Shows the open window whose identifier is UUID; false when none is open.
    bool Action();

    std::string UUID;
};
