// A pixel image with a colour depth and, optionally, a mask: a second image of the same size in
// which white marks a fully transparent pixel, black an opaque one and grey a partly
// transparent one. Without a mask, Transparent 1 leaves the white pixels undrawn.
#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <memory>

class Picture {
public:
    Picture(int32_t width, int32_t height, int32_t depth);
    explicit Picture(QImage image);

    int32_t Width() const { return Image.width(); }
    int32_t Height() const { return Image.height(); }
    int32_t Depth() const { return Image.depth(); }

    // The mask; nullptr when there is none and create is false, else a new all-opaque mask.
    std::shared_ptr<Picture> Mask(bool create);
    std::shared_ptr<const Picture> Mask() const { return mask_; }

    // The pixels as they are drawn: masked or with white left out.
    QPixmap ToPixmap() const;

    QImage Image;
    int32_t Transparent = 0;

    // The image format that stands for a depth in bits per pixel.
    static QImage::Format FormatOfDepth(int32_t depth);

private:
    std::shared_ptr<Picture> mask_;
};
