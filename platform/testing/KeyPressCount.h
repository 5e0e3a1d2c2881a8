// Counts the presses of one key that reach a widget, so that a test knows the keys it sent
// through the window system have arrived before it looks at what they did.
#pragma once

#include <QKeyEvent>
#include <QObject>

class KeyPressCount : public QObject {
public:
    KeyPressCount(QObject& watched, Qt::Key key) : key_(key) { watched.installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::Key key_;
};
