// For tests that hold a hot key on a real display: calls the test's action from the event loop
// the release-keys window waits in, once that window shows, where the test lets the keys go as a
// user who reads it does.
#pragma once

#include "ui/hottasks/cReleaseKeys.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <utility>

class ReleaseKeysWatch : public QObject {
public:
    explicit ReleaseKeysWatch(std::function<void()> onShow) : onShow_(std::move(onShow)) {
        qApp->installEventFilter(this);
    }
    ~ReleaseKeysWatch() override { qApp->removeEventFilter(this); }
    ReleaseKeysWatch(const ReleaseKeysWatch&) = delete;
    ReleaseKeysWatch& operator=(const ReleaseKeysWatch&) = delete;

    bool Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<cReleaseKeys*>(object)) {
            shown_ = true;
            QTimer::singleShot(0, this, onShow_);
        }
        return false;
    }

private:
    std::function<void()> onShow_;
    bool shown_ = false;
};
