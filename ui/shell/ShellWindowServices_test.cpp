/*
 * Runs three menu actions of an application object against the shell's real windows. Each block
 * sets up an answer, calls the action, which opens a modal window, and checks in the answer that
 * the right class of window came up before closing it.
 */
#include "ui/shell/ShellWindowServices.h"

#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "platform/testing/ModalAnswer.h"
#include "ui/dialogs/cScrollMsgBox.h"
#include "ui/shell/cAboutBox.h"
#include "ui/shell/cAppPrefsEditor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// The menu commands reach the shell's windows; the offscreen desktop has no tray, and the
// preferences window says so.
TEST(ShellWindowServices, TheMenuCommandsOpenTheShellsWindows) {
    TemporaryUserFolders folders;
    RegisterValueFactoriesOnce();
    InstalledVorlane app;
    app.LoadPreferences();
    ShellWindowServices shell;
    // The application gets the address of a local object that is destroyed before it, so the last
    // line of the test takes the service back.
    app.UseServices({.ShellWindows = &shell});
    {
        // Set up before the action, which does not return until its modal window is closed.
        ModalAnswer answer([](QWidget* widget) {
            auto* editor = qobject_cast<cAppPrefsEditor*>(widget);
            ASSERT_TRUE(editor);
            EXPECT_TRUE(editor->findChild<QLabel*>("st_NoTray"));
            clickButton(editor, "Cancel");
        });
        app._mEditPreferences_Action();
        // Without this check the test would pass when no window opened, since the expectations
        // inside the answer would not run.
        EXPECT_TRUE(answer.answered());
    }
    {
        ModalAnswer answer([](QWidget* widget) {
            ASSERT_TRUE(qobject_cast<cAboutBox*>(widget));
            clickButton(widget, "OK");
        });
        app._mAboutVorlane_Action();
        EXPECT_TRUE(answer.answered());
    }
    {
        ModalAnswer answer([](QWidget* widget) {
            auto* box = qobject_cast<cScrollMsgBox*>(widget);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Vorlane Version Notes"));
            // The notes are written with CR, but the field returns its line breaks as LF.
            EXPECT_TRUE(box->ef_Message->toPlainText().startsWith(
                QStringLiteral("Vorlane 3.1b1 Version Notes\n\nBelow are some notes")));
            // When the variable is unset the string is empty and no picture is saved.
            const QString pictures = QString::fromUtf8(qgetenv("VORLANE_SCREENSHOT_DIR"));
            if (!pictures.isEmpty()) {
                EXPECT_TRUE(box->grab().save(pictures + QStringLiteral("/VersionNotes.png")));
            }
            box->pb_OK->click();
        });
        app._mViewVersionNotes_Action();
        EXPECT_TRUE(answer.answered());
    }
    app.UseServices({});
}
