// An entry of the History menu: one history point, named by the point and bound to it by the
// point's identifier. Choosing it moves the front window's document to that point.
#pragma once

#include <QAction>

#include <string>

class cHistoryMenuItem : public QAction {
    Q_OBJECT
public:
    explicit cHistoryMenuItem(const QString& text, QObject* parent = nullptr);

    // Asks the front window's history server for the point; nothing without one.
    void Event_Action();

    std::string UUID;
    // False for a point whose text is lost: its entry stays, disabled.
    bool Restorable = true;
};
