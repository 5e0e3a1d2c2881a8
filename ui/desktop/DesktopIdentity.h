#pragma once

class QIcon;

// How the desktop knows the program: the desktop entry it was started from (so that docks and
// task bars group its windows under the launcher's entry) and its icon.
namespace DesktopIdentity {

// The icon theme's "vorlane", else the pictures built into the program.
QIcon ApplicationIcon();

// Names the desktop entry "vorlane" and gives every window the application icon. Call once the
// QGuiApplication exists.
void Apply();

} // namespace DesktopIdentity
