// Scrolling a picture's pixels within itself, copying a picture at a colour depth with its mask,
// drawing a picture into another's mask, and outlining a picture to stand out on a dark ground.
#pragma once

#include "ui/images/Picture.h"

#include <QColor>

#include <cstdint>
#include <memory>

namespace PictureExt {

// Moves the pixels by (-dx, -dy), as a view moving by (dx, dy) sees them; with erase the strips
// that the move uncovers are filled with the colour, the horizontal strip first.
void Scroll(Picture& picture, int32_t dx, int32_t dy, bool erase, const QColor& colour);
// The pixels of image moved the same way.
void ScrollImage(QImage& image, int32_t dx, int32_t dy, bool erase, const QColor& colour);
// A copy at the depth (below 1: the source's own), with a copy of the mask when withMask is set
// and the source has one.
std::shared_ptr<Picture> Clone(const Picture& picture, int32_t depth, bool withMask);
// Draws mask into the picture's mask (created when missing), converted first to depth when that
// is above 0 and differs from the mask's.
void SetMask(Picture& picture, const Picture& mask, int32_t depth);
// The picture as drawn, with every transparent pixel that touches a drawn one (of its eight
// neighbours) painted in the colour: a line around its shapes.
std::shared_ptr<Picture> Outlined(const Picture& picture, const QColor& colour);

} // namespace PictureExt
