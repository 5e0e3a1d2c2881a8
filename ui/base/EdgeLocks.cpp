/*
 * Moves or stretches the recorded controls by the difference between the window's size and the
 * designed one.
 */
#include "ui/base/EdgeLocks.h"

#include <QWidget>

void EdgeLocks::Lock(QWidget* control, int edges) {
    locked_.push_back({control, control->geometry(), edges});
}

// Starts from the designed geometry, so repeated resizes do not add up: designed 400 wide, a
// window of 500 gives dx 100 each time.
void EdgeLocks::Apply(QSize size) const {
    const int dx = size.width() - designed_.width();
    const int dy = size.height() - designed_.height();
    for (const Locked& entry : locked_) {
        QRect place = entry.designed;
        if (entry.edges & Right) {
            if (entry.edges & Left)
                place.setWidth(place.width() + dx);
            else
                place.moveLeft(place.left() + dx);
        }
        if (entry.edges & Bottom) {
            if (entry.edges & Top)
                place.setHeight(place.height() + dy);
            else
                place.moveTop(place.top() + dy);
        }
        entry.control->setGeometry(place);
    }
}
