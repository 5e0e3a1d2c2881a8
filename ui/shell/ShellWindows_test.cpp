/*
 * Checks that the preferences and about box actions of an application object reach the windows of
 * the ShellWindows it was given. The answer to each modal window is set up before the action that
 * opens it.
 */
#include "ShellWindows.h"

#include "ModalAnswer.h"
#include "PrefsTestSupport.h"
#include "Vorlane.h"
#include "cAboutBox.h"
#include "cAppPrefsEditor.h"

#include <QLabel>
#include <gtest/gtest.h>

// The menu commands reach the shell's windows; the offscreen desktop has no tray, and the
// preferences window says so.
TEST(ShellWindows, TheMenuCommandsOpenTheShellsWindows) {
    TemporaryUserFolders folders;
    RegisterValueFactoriesOnce();
    Vorlane app;
    app.LoadPreferences();
    ShellWindows shell;
    app.SetShellWindows(&shell);
    {
        ModalAnswer answer([](QWidget* widget) {
            auto* editor = qobject_cast<cAppPrefsEditor*>(widget);
            ASSERT_TRUE(editor);
            // The label is looked up by object name; a null result means the editor was not told
            // that the tray is missing.
            EXPECT_TRUE(editor->findChild<QLabel*>("st_NoTray"));
            clickButton(editor, "Cancel");
        });
        app._mEditPreferences_Action();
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
    // The shell is declared after the application and destroyed first, so its pointer is withdrawn
    // here.
    app.SetShellWindows(nullptr);
}
