// The font families as the program's dialogs list and show them, in Qt's types: the desktop's
// names with "System", and the font a listed name stands for.
#pragma once

#include <QFont>
#include <QStringList>

namespace FontNames {

QStringList GetFontNames(bool sorted, bool withSystem);
// The font a name stands for at the application's size, by the program's one font rule.
QFont FontNamed(const QString& name);

} // namespace FontNames
