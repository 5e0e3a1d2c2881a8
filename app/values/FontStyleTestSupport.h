// Shared by the tests of font styles: a style's fields as one comparable value, and a style
// holding the defaults.
#pragma once

#include "app/values/cFontStyle.h"

#include <cstdint>
#include <string>

struct FontStyleFields {
    std::string font;
    int32_t size;
    bool bold, italic, underline;
    bool operator==(const FontStyleFields&) const = default;
};

inline FontStyleFields fieldsOf(const cFontStyle& style) {
    return {style.GetFontName(), style.GetFontSize(), style.GetBold(), style.GetItalic(),
            style.GetUnderline()};
}

inline cFontStyle defaultFontStyle() {
    cFontStyle style;
    style.SetToDefault();
    return style;
}
