#include "FontNames.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace FontNames {

namespace {
const QString kSystem = QStringLiteral("System");
}

QStringList GetFontNames(bool sorted, bool withSystem) {
    QStringList names = QFontDatabase::families();
    if (withSystem && !names.contains(kSystem))
        names << kSystem;
    if (sorted)
        names.sort(Qt::CaseInsensitive);
    return names;
}

QFont FontNamed(const QString& name) {
    QFont font = QApplication::font();
    if (!name.isEmpty() && name != kSystem)
        font.setFamily(name);
    return font;
}

} // namespace FontNames
