// Scrolling a canvas: its pixels and the controls on it move by (-dx, -dy), and with erase the
// uncovered strips of its drawing surface are filled with the colour. Only the strips are drawn
// again.
#pragma once

#include <QColor>

#include <cstdint>

class Canvas;

namespace CanvasExt {

void Scroll(Canvas& canvas, int32_t dx, int32_t dy, bool erase, const QColor& colour);

} // namespace CanvasExt
