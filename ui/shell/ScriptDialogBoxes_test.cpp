#include "ui/shell/ScriptDialogBoxes.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/script/ScriptTestSupport.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/UrlCatcher.h"
#include "ui/shell/cAskOpenUrl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

enum class Answer { Open, Cancel, Escape, Nobody };

} // namespace

// A script's OpenURL through the application's services and the real question: nothing opens
// before Open, and without windows (the command line's run) nothing is asked or opened.
TEST(ScriptDialogBoxes, AScriptOpensAUrlOnlyAfterOpen) {
    // The test's folders hold no original filters, and their absence is reported.
    const ScriptedDialogs reported;
    // A long address padded with blanks and CRs: shown whole, with each of them encoded.
    const std::string asked =
        "\"https://example.org/" + std::string(300, 'a') + " b\" + Chr(13) + \"  \" + Chr(13)";
    const QString shown = "https://example.org/" + QString(300, 'a') + "%20b%0D%20%20%0D";
    for (const Answer answer : {Answer::Open, Answer::Cancel, Answer::Escape, Answer::Nobody}) {
        SCOPED_TRACE(int(answer));
        TemporaryUserFolders folders;
        InstalledVorlane app;
        app.UseServices({.Reporter = &TestReporter()});
        app.OpenFilterServices();
        ScriptDialogBoxes windows;
        if (answer != Answer::Nobody)
            app.UseServices({.Reporter = &TestReporter(), .ScriptDialogs = &windows});
        UrlCatcher catcher({"https"});
        bool questionOpenAtOpening = false;
        catcher.onOpen = [&](const QUrl&) {
            questionOpenAtOpening = QApplication::activeModalWidget() != nullptr;
        };
        ModalAnswer question([&](QWidget* widget) {
            auto* dialog = static_cast<cAskOpenUrl*>(widget);
            EXPECT_TRUE(dialog->Message->toPlainText().startsWith(
                "The filter ^1 <b>x</b> is trying to open the URL:\n" + shown + "\n"));
            EXPECT_EQ(dialog->ef_URL->text(), shown);
            EXPECT_TRUE(catcher.opened.isEmpty());
            if (answer == Answer::Open)
                clickButton(dialog, "Open");
            else if (answer == Answer::Cancel)
                clickButton(dialog, "Cancel");
            else
                pressKey(dialog, Qt::Key_Escape);
        });
        applyScript(*scriptFilter("^1 <b>x</b>", "OpenURL(" + asked + ")"), "", 0, 0);
        EXPECT_EQ(question.answered(), answer != Answer::Nobody);
        if (answer == Answer::Open) {
            ASSERT_EQ(catcher.opened.size(), 1);
            EXPECT_EQ(catcher.opened[0].toString(QUrl::FullyEncoded), shown);
            EXPECT_FALSE(questionOpenAtOpening);
        } else {
            EXPECT_TRUE(catcher.opened.isEmpty());
        }
        app.UseServices({.Reporter = &TestReporter()});
    }
}
