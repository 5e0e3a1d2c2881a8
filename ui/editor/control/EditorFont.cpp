/*
 * Turns a style into a Qt font by starting from the system font and overriding what the style
 * validly gives.
 */
#include "EditorFont.h"

#include "cFontStyle.h"

#include <QFontDatabase>

#include <algorithm>

namespace EditorFont {

QFont FontFor(const cFontStyle& style) {
    const QString family = QString::fromStdString(style.GetFontName());
    // Starting here makes the system family the fallback whenever the test below rejects the name.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty() && family != QLatin1String("System") && QFontDatabase::hasFamily(family))
        font.setFamily(family);
    // A style of 2 points is drawn at 6 and one of 200 at 144.
    font.setPointSizeF(std::clamp(double(style.GetFontSize()), kSmallestPoints, kLargestPoints));
    font.setBold(style.GetBold());
    font.setItalic(style.GetItalic());
    font.setUnderline(style.GetUnderline());
    return font;
}

} // namespace EditorFont
