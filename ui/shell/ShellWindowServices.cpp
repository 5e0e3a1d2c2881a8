/*
 * Puts the shell's modal windows behind the application's service interface. The version notes and
 * the preferences take the active window as their parent; the introduction and the about box are
 * built without one.
 */
#include "ui/shell/ShellWindowServices.h"

#include "app/application/Vorlane.h"
#include "ui/dialogs/cScrollMsgBox.h"
#include "ui/shell/VersionNotesText.h"
#include "ui/shell/cAboutBox.h"
#include "ui/shell/cAppPrefsEditor.h"
#include "ui/shell/cIntroduction.h"

#include <QApplication>
#include <QSystemTrayIcon>

bool ShellWindowServices::RunIntroduction() {
    cIntroduction introduction;
    // The result is the reverse of the dialog's: true when ShowModal returns false.
    return !introduction.ShowModal();
}

void ShellWindowServices::UserOpenAboutBox() {
    cAboutBox box;
    box.ShowModal();
}

void ShellWindowServices::ShowVersionNotes() {
    cScrollMsgBox box(QApplication::activeWindow());
    box.ShowModal(VersionNotesText::Notes(), QStringLiteral("Vorlane Version Notes"));
}

void ShellWindowServices::OpenPreferencesDialog() {
    // Read anew at each opening and before the editor is built, because its constructor takes
    // them.
    cAppPrefsEditor::DesktopLimits limits;
    limits.TrayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    limits.HotTasksUnavailable = App().GetHotTasksUnavailable();
    cAppPrefsEditor editor(limits, QApplication::activeWindow());
    editor.ShowModal();
}
