// Font styles as the windows apply them: a style's values pass the desktop layer's one font rule
// (size bounded, unknown families replaced by the system font), while the style keeps them as
// given; and a font read back into a style.
#pragma once

#include <memory>

class QFont;
class QPainter;
class cFontInfo;
class cFontStyle;

namespace FontStyles {

// Sets the font (or the painter's font) that text is drawn and measured in from the style.
void Use(const cFontStyle& style, QFont& font);
void Use(const cFontStyle& style, QPainter& g);
// Reads the five values back from the font; the size is truncated to whole points.
void Capture(cFontStyle& style, const QFont& font);
// A new cFontInfo with the style's values, measured; info always receives the new object.
bool GetFontInfo(const cFontStyle& style, std::shared_ptr<cFontInfo>& info);

} // namespace FontStyles
