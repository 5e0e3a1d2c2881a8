// An entry of the Window menu. It holds its window's identifier, not the window, so an entry
// never keeps a closed window alive and windows titled alike stay apart; choosing it looks the
// window up at that moment and brings it to the front.
#pragma once

#include <QAction>

#include <string>

class cWindowMenuItem : public QAction {
    Q_OBJECT
public:
    explicit cWindowMenuItem(const QString& text, QObject* parent = nullptr);

    // Shows the open window whose identifier is UUID, in front; false (not handled) when none is
    // open any more.
    bool Event_Action();

    std::string UUID;
};
