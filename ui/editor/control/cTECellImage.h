// The two glyph pictures the editor caches for one character code: the normal look and the
// selected look. QImage shares its pixels, so every cell of the code holds the same two pictures.
#pragma once

#include <QImage>

class cTECellImage {
public:
    QImage Image;
    QImage SelectImage;
};
