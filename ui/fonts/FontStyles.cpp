/*
 * Carries font values between stored styles and Qt fonts. Styles go out through
 * DesktopFonts::FontFor, for painters too, while measuring hands the raw values to a cFontInfo.
 */
#include "ui/fonts/FontStyles.h"

#include "app/values/cFontStyle.h"
#include "common/QtText.h"
#include "platform/desktop/DesktopFonts.h"
#include "platform/desktop/cFontInfo.h"

#include <QFont>
#include <QPainter>

namespace FontStyles {

void Use(const cFontStyle& style, QFont& font) {
    font = DesktopFonts::FontFor(style.GetFontName(), style.GetFontSize(),
                                 {style.GetBold(), style.GetItalic(), style.GetUnderline()});
}

void Use(const cFontStyle& style, QPainter& g) {
    QFont font;
    Use(style, font);
    g.setFont(font);
}

void Capture(cFontStyle& style, const QFont& font) {
    style.SetFontName(QtText::toUtf8(font.family()));
    // The cast drops the fraction: 13.7 becomes 13. Qt reports -1 for a font sized in pixels.
    style.SetFontSize(int32_t(font.pointSizeF()));
    style.SetBold(font.bold());
    style.SetItalic(font.italic());
    style.SetUnderline(font.underline());
}

bool GetFontInfo(const cFontStyle& style, std::shared_ptr<cFontInfo>& info) {
    // A new object each time, so other holders of the earlier one see no change.
    info = std::make_shared<cFontInfo>();
    info->Name = style.GetFontName();
    info->Size = style.GetFontSize();
    info->Bold = style.GetBold();
    info->Italic = style.GetItalic();
    info->Underline = style.GetUnderline();
    return info->RetrieveInfo();
}

} // namespace FontStyles
