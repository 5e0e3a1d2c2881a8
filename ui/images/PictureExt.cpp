/*
 * Works on the pixels of pictures and their masks. Scroll moves the image only and leaves the mask
 * in place. Clone and SetMask call each other: Clone copies a mask through SetMask, and SetMask
 * turns to Clone when the depth must change. Passing depth 0 or withMask false on the inner calls
 * is what ends that recursion. Outlined starts from Picture::ToPixmap, so masks and Transparent
 * already count.
 */
#include "ui/images/PictureExt.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace PictureExt {

// For dx 3 and dy -4 on a 100 by 50 image, the 97 by 46 block at (3, 0) is drawn at (0, 4); the
// strips to fill are columns 97 to 99 and rows 0 to 3.
void ScrollImage(QImage& image, int32_t dx, int32_t dy, bool erase, const QColor& colour) {
    if (dx == 0 && dy == 0)
        return;
    const int32_t width = image.width();
    const int32_t height = image.height();
    // Source and destination overlap: copy through a temporary image.
    const QImage moved =
        image.copy(std::max(dx, 0), std::max(dy, 0), width - std::abs(dx), height - std::abs(dy));
    QPainter painter(&image);
    // Source mode replaces pixels, alpha included. With blending, the old pixels would show
    // through wherever the moved ones are transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(std::max(-dx, 0), std::max(-dy, 0), moved);
    // Without erase the uncovered strips keep their old pixels.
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
    // The depth is kept, not the exact format: an RGB32 image has depth 32 and is copied as
    // ARGB32. The copy starts with Transparent 0 whatever the source has.
    auto copy =
        std::make_shared<Picture>(picture.Image.convertToFormat(Picture::FormatOfDepth(depth)));
    if (withMask) {
        if (const auto mask = picture.Mask())
            SetMask(*copy, *Clone(*mask, depth, false), 0);
    }
    return copy;
}

void SetMask(Picture& picture, const Picture& mask, int32_t depth) {
    // Owns the converted mask until the drawing below is done, since source is only a plain
    // pointer to it.
    std::shared_ptr<Picture> converted;
    const Picture* source = &mask;
    if (depth > 0 && depth != mask.Depth()) {
        converted = Clone(mask, depth, true);
        source = converted.get();
    }
    // A new mask starts all black, so where the given mask is smaller than the picture, the rest
    // stays opaque.
    QImage& target = picture.Mask(true)->Image;
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source->Image);
}

std::shared_ptr<Picture> Outlined(const Picture& picture, const QColor& colour) {
    // Half opaque or more counts as drawn.
    constexpr int kDrawn = 128;
    const QImage drawn = picture.ToPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The tests read drawn while the line goes into outlined. In a single image each painted pixel
    // would count as drawn and the line would spread.
    QImage outlined = drawn;
    const auto isDrawn = [&](int x, int y) {
        // Positions outside the image count as not drawn, so the pixels on the border need no
        // special case.
        return x >= 0 && y >= 0 && x < drawn.width() && y < drawn.height() &&
               qAlpha(drawn.pixel(x, y)) >= kDrawn;
    };
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (isDrawn(x, y))
                continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                    touches = isDrawn(x + dx, y + dy);
            if (touches)
                outlined.setPixel(x, y, colour.rgba());
        }
    }
    return std::make_shared<Picture>(std::move(outlined));
}

} // namespace PictureExt
