// The font a style is drawn in. A style may carry any family and size; the editor draws with a
// size of 6 to 144 points and with the system font for "System", an empty name or a family that
// is not installed, so no value makes glyphs, rows or offscreen pictures of unbounded size.
#pragma once

#include <QFont>

class cFontStyle;

namespace EditorFont {

constexpr double kSmallestPoints = 6;
constexpr double kLargestPoints = 144;

QFont FontFor(const cFontStyle& style);

} // namespace EditorFont
