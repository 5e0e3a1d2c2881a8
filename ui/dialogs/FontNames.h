// The names of the installed font families, with "System" (the system font) added when no
// family bears that name, sorted without regard to case when asked.
#pragma once

#include <QFont>
#include <QStringList>

namespace FontNames {

QStringList GetFontNames(bool sorted, bool withSystem);
// The font a name stands for: the system font for "System" or an empty name.
QFont FontNamed(const QString& name);

} // namespace FontNames
