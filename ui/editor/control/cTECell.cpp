/*
 * Draws one cell's cached picture, in the selected look when the selection holds its offset.
 */
#include "ui/editor/control/cTECell.h"

#include <QPainter>

void cTECell::Draw(const SelectedRange& selection, QPainter& g, int32_t x, int32_t y) const {
    const QImage& picture = selection.Contains(Offset) ? SelectImage : Image;
    if (!picture.isNull())
        g.drawImage(QPoint(x, y), picture);
}
