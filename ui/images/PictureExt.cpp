#include "ui/images/PictureExt.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace PictureExt {

void ScrollImage(QImage& image, int32_t dx, int32_t dy, bool erase, const QColor& colour) {
    if (dx == 0 && dy == 0)
        return;
    const int32_t width = image.width();
    const int32_t height = image.height();
    // Source and destination overlap: copy through a temporary image.
    const QImage moved =
        image.copy(std::max(dx, 0), std::max(dy, 0), width - std::abs(dx), height - std::abs(dy));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(std::max(-dx, 0), std::max(-dy, 0), moved);
    if (!erase)
        return;
    if (dx < 0)
        painter.fillRect(0, 0, -dx, height, colour);
    else if (dx > 0)
        painter.fillRect(width - dx, 0, dx, height, colour);
    if (dy < 0)
        painter.fillRect(0, 0, width, -dy, colour);
    else if (dy > 0)
        painter.fillRect(0, height - dy, width, dy, colour);
}

void Scroll(Picture& picture, int32_t dx, int32_t dy, bool erase, const QColor& colour) {
    ScrollImage(picture.Image, dx, dy, erase, colour);
}

std::shared_ptr<Picture> Clone(const Picture& picture, int32_t depth, bool withMask) {
    if (depth < 1)
        depth = picture.Depth();
    auto copy =
        std::make_shared<Picture>(picture.Image.convertToFormat(Picture::FormatOfDepth(depth)));
    if (withMask) {
        if (const auto mask = picture.Mask())
            SetMask(*copy, *Clone(*mask, depth, false), 0);
    }
    return copy;
}

void SetMask(Picture& picture, const Picture& mask, int32_t depth) {
    std::shared_ptr<Picture> converted;
    const Picture* source = &mask;
    if (depth > 0 && depth != mask.Depth()) {
        converted = Clone(mask, depth, true);
        source = converted.get();
    }
    QImage& target = picture.Mask(true)->Image;
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source->Image);
}

} // namespace PictureExt
