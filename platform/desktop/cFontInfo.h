// The metrics of a font given by name, size and faces, measured once by RetrieveInfo and then
// read through the accessors (0 before). The font is applied as DesktopFonts applies every
// style: size bounded, unknown families replaced by the system font.
#pragma once

#include <cstdint>
#include <string>

class cFontInfo {
public:
    std::string Name;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // Measures the font and fills every metric; always true.
    bool RetrieveInfo();

    int32_t GetAscent() const { return Ascent; }
    int32_t GetHeight() const { return Height; }
    int32_t GetDescent() const { return Descent; }
    int32_t GetInternalLeading() const { return InternalLeading; }
    int32_t GetExternalLeading() const { return ExternalLeading; }
    int32_t GetAverageWidth() const { return AverageWidth; }
    int32_t GetMaxWidth() const { return MaxWidth; }

private:
    int32_t Ascent = 0;
    int32_t Height = 0;
    int32_t Descent = 0;
    int32_t InternalLeading = 0;
    int32_t ExternalLeading = 0;
    int32_t AverageWidth = 0;
    int32_t MaxWidth = 0;
};
