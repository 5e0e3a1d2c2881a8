// One character of a laid-out row: its advance, its place in the text and its glyph pictures
// (null for a zero-width character such as a line break, which is never drawn).
#pragma once

#include "ui/editor/control/SelectedRange.h"

#include <QImage>

#include <cstdint>
#include <string>

class QPainter;

class cTECell {
public:
    int32_t GetFinish() const { return Offset + Length; }
    // The selected picture when the editor's selection holds the cell, else the normal one.
    void Draw(const SelectedRange& selection, QPainter& g, int32_t x, int32_t y) const;

    int32_t Width = 0;
    std::string Char;
    int32_t Offset = 0;
    int32_t Code = 0;
    int32_t Length = 1;
    QImage Image;
    QImage SelectImage;
};
