// Fonts as the program applies them. A stored or typed style may name any family and any size;
// what is drawn uses a size of 6 to 144 points and the system font for "System", for an empty
// name and for a family that is not installed, so no value can make glyphs of unbounded size.
#pragma once

#include <QFont>

#include <string>
#include <vector>

namespace DesktopFonts {

constexpr double kSmallestPoints = 6;
constexpr double kLargestPoints = 144;

// The faces of a font beside its family and size; none of them by default.
struct FontFaces {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

QFont FontFor(const std::string& name, double points, FontFaces faces = {});

// The installed font families in the font database's order.
std::vector<std::string> FontNames();

} // namespace DesktopFonts
