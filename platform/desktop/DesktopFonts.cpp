/*
 * Builds a QFont from a family name, size and faces, starting from the system font so that an
 * unusable name still gives a font, and lists the installed families as UTF-8 strings.
 */
#include "platform/desktop/DesktopFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace DesktopFonts {

QFont FontFor(const std::string& name, double points, FontFaces faces) {
    const QString family = QString::fromStdString(name);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty() && family != QLatin1String("System") && QFontDatabase::hasFamily(family))
        font.setFamily(family);
    // NaN is caught first because std::clamp would return it unchanged; 200 becomes 144 and 2
    // becomes 6.
    font.setPointSizeF(std::isnan(points) ? kSmallestPoints
                                          : std::clamp(points, kSmallestPoints, kLargestPoints));
    font.setBold(faces.Bold);
    font.setItalic(faces.Italic);
    font.setUnderline(faces.Underline);
    return font;
}

std::vector<std::string> FontNames() {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

} // namespace DesktopFonts
