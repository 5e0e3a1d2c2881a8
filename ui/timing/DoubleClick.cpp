#include "ui/timing/DoubleClick.h"

#include "platform/threads/Microseconds.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cstdlib>

namespace DoubleClick {

namespace {

constexpr int32_t kDefaultDoubleClickMicroseconds = 500000;

// The last recorded click; a time of 0 means there is none.
struct LastClick {
    double time = 0;
    int32_t x = 0;
    int32_t y = 0;
    const void* control = nullptr;
} lastClick;

} // namespace

int32_t GetMouseDoubleClickTime() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kDefaultDoubleClickMicroseconds;
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() * 1000;
}

bool IsDoubleClick(int32_t x, int32_t y, int32_t tolerance, const void* control) {
    const double now = Microseconds();
    // Without a recorded click there is nothing to complete, however early the clock reads.
    if (lastClick.time != 0 && lastClick.control == control &&
        now - lastClick.time <= GetMouseDoubleClickTime() &&
        std::abs(int64_t(x) - lastClick.x) <= tolerance &&
        std::abs(int64_t(y) - lastClick.y) <= tolerance) {
        lastClick.time = 0;
        return true;
    }
    lastClick = {now, x, y, control};
    return false;
}

} // namespace DoubleClick
