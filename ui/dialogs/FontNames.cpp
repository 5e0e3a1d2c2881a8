/*
 * Converts names between the desktop layer's UTF-8 and Qt strings, keeping the order in which that
 * layer lists them.
 */
#include "ui/dialogs/FontNames.h"

#include "common/QtText.h"
#include "platform/desktop/DesktopFonts.h"
#include "ui/desktop/UniversalsDesk.h"

#include <QApplication>

namespace FontNames {

QStringList GetFontNames(bool sorted, bool withSystem) {
    QStringList names;
    for (const std::string& name : UniversalsDesk::GetFontNames(sorted, withSystem))
        names << QtText::fromUtf8(name);
    return names;
}

QFont FontNamed(const QString& name) {
    // The size is read at each call, so a changed application font applies to fonts made
    // afterwards.
    return DesktopFonts::FontFor(QtText::toUtf8(name), QApplication::font().pointSizeF());
}

} // namespace FontNames
