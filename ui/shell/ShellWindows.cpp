/*
 * Opens the shell's windows for the application, each as a local object that lives for one modal
 * run. What the desktop lacks is gathered here and handed to the preferences editor, which does
 * not have to find it out itself.
 */
#include "ShellWindows.h"

#include "VersionNotesText.h"
#include "Vorlane.h"
#include "cAboutBox.h"
#include "cAppPrefsEditor.h"
#include "cIntroduction.h"
#include "cScrollMsgBox.h"

#include <QApplication>
#include <QSystemTrayIcon>

bool ShellWindows::RunIntroduction() {
    cIntroduction introduction;
    // Turned round: a false from the dialog is reported as true.
    return !introduction.ShowModal();
}

void ShellWindows::UserOpenAboutBox() {
    cAboutBox box;
    box.ShowModal();
}

void ShellWindows::ShowVersionNotes() {
    cScrollMsgBox box(QApplication::activeWindow());
    box.ShowModal(VersionNotesText::Notes(), QStringLiteral("Vorlane Version Notes"));
}

void ShellWindows::OpenPreferencesDialog() {
    cAppPrefsEditor::DesktopLimits limits;
    // Asked at each opening, so a tray that has appeared since the last one counts.
    limits.TrayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    limits.HotTasksUnavailable = App().GetHotTasksUnavailable();
    cAppPrefsEditor editor(limits, QApplication::activeWindow());
    editor.ShowModal();
}
