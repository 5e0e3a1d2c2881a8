#include "ui/desktop/DesktopIdentity.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

namespace DesktopIdentity {

namespace {

// The installed icon theme holds the same pictures; the built-in ones serve a program run from
// its build folder or from a prefix the theme does not search.
QIcon builtInIcon() {
    QIcon icon;
    QDirIterator files(":/icons/hicolor", {"vorlane.png"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        icon.addFile(files.next());
    return icon;
}

} // namespace

QIcon ApplicationIcon() {
    return QIcon::fromTheme("vorlane", builtInIcon());
}

void Apply() {
    QGuiApplication::setDesktopFileName("vorlane");
    QGuiApplication::setWindowIcon(ApplicationIcon());
}

} // namespace DesktopIdentity
