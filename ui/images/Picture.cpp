/*
 * Turns an image and its optional mask into the pixmap that is drawn. ToPixmap works on 32-bit
 * copies, so the stored image and mask keep their own depths, and an existing mask takes
 * precedence over Transparent.
 */
#include "ui/images/Picture.h"

#include <QColor>

Picture::Picture(int32_t width, int32_t height, int32_t depth)
    : Image(width, height, FormatOfDepth(depth)) {
    Image.fill(Qt::white);
}

Picture::Picture(QImage image) : Image(std::move(image)) {}

QImage::Format Picture::FormatOfDepth(int32_t depth) {
    switch (depth) {
    case 1:
        return QImage::Format_Mono;
    case 8:
        return QImage::Format_Grayscale8;
    case 16:
        return QImage::Format_RGB16;
    case 24:
        return QImage::Format_RGB888;
    // Covers 32 and any depth not listed: a request for 4 gives a 32-bit image.
    default:
        return QImage::Format_ARGB32;
    }
}

std::shared_ptr<Picture> Picture::Mask(bool create) {
    if (!mask_ && create) {
        mask_ = std::make_shared<Picture>(Width(), Height(), 32);
        // The constructor fills with white, which in a mask would hide the whole picture.
        mask_->Image.fill(Qt::black);
    }
    return mask_;
}

QPixmap Picture::ToPixmap() const {
    QImage shown = Image.convertToFormat(QImage::Format_ARGB32);
    if (mask_) {
        const QImage mask = mask_->Image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shown.height(); ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                // White (255) gives opacity 0 and black gives 255. A grey of 100 gives 155, so an
                // opaque pixel ends with alpha 155 and a half transparent one with proportionally
                // less. The lookup relies on the mask having the picture's size, as Mask() creates
                // it.
                const int opacity = 255 - qGray(mask.pixel(x, y));
                pixels[x] = qRgba(qRed(pixels[x]), qGreen(pixels[x]), qBlue(pixels[x]),
                                  qAlpha(pixels[x]) * opacity / 255);
            }
        }
    } else if (Transparent == 1) {
        for (int y = 0; y < shown.height(); ++y) {
            auto* pixels = reinterpret_cast<QRgb*>(shown.scanLine(y));
            // Only pure white drops out; a pixel of 255, 255, 254 is still drawn.
            for (int x = 0; x < shown.width(); ++x)
                if ((pixels[x] & RGB_MASK) == RGB_MASK)
                    pixels[x] = qRgba(255, 255, 255, 0);
        }
    }
    return QPixmap::fromImage(shown);
}
