#include "ui/editor/control/cTECell.h"

#include "ui/editor/control/TextEditorModel.h"

#include <QPainter>

void cTECell::Draw(const TextEditorModel& editor, QPainter& g, int32_t x, int32_t y) const {
    const QImage& picture = editor.OffsetInSelection(Offset) ? SelectImage : Image;
    if (!picture.isNull())
        g.drawImage(QPoint(x, y), picture);
}
