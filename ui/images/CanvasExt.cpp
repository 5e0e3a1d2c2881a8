/*
 * Moves the stored surface first and then the widget, whose scroll() takes the opposite sign and
 * carries the child controls along: dy 10 takes a child from y 30 to y 20.
 */
#include "ui/images/CanvasExt.h"

#include "ui/images/Canvas.h"
#include "ui/images/PictureExt.h"

namespace CanvasExt {

void Scroll(Canvas& canvas, int32_t dx, int32_t dy, bool erase, const QColor& colour) {
    if (dx == 0 && dy == 0)
        return;
    PictureExt::ScrollImage(canvas.Graphics(), dx, dy, erase, colour);
    canvas.scroll(-dx, -dy);
}

} // namespace CanvasExt
