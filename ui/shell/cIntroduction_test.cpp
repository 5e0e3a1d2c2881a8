/*
 * Drives the introduction through its real buttons and keys and checks the pages, the result and
 * the effect on a first start. apply() turns a Step into a click or key press, so the tests can
 * state their moves as data. The first test compares the whole visible state after each move, the
 * second compares ShowModal()'s result for the ways out, and the last runs the application's
 * opening with Quit as the answer. In each, the ModalAnswer is in place before the dialog opens.
 */
#include "ui/shell/cIntroduction.h"

#include "app/application/AppTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/PreferencesExt.h"
#include "app/prefs/PrefsTestSupport.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/testing/QuitState.h"
#include "platform/testing/ScriptedDialogs.h"
#include "ui/shell/ShellWindowServices.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The text is written out here rather than taken from IntroductionText, so a change of wording
// there has to be made here too.
const std::string kDecline = "Vorlane can only be used when you accept the licence agreement. "
                             "Select \"I Accept\" to go on, or click Quit to leave.";

enum Step { Next, Previous, Accept, Escape, Return };

// What must hold after a step. The caption is given without its access letter, and declines is the
// running total of decline messages since the walk began, not the number for this step.
struct State {
    int page;
    bool previousEnabled;
    const char* nextCaption;
    bool accepted;
    size_t declines;
};

struct Row {
    Step step;
    State after;
};

void apply(cIntroduction* dialog, Step step) {
    switch (step) {
    case Next:
        // The caption is read from the button, since it changes between Next and Finished and may
        // carry an access letter.
        clickButton(dialog, dialog->pb_Next->text());
        break;
    case Previous:
        clickButton(dialog, "Previous");
        break;
    case Accept:
        dialog->rb_Agree->click();
        break;
    case Escape:
        pressKey(dialog, Qt::Key_Escape);
        break;
    case Return:
        pressKey(dialog, Qt::Key_Return);
        break;
    }
}

} // namespace

// One walk through every state and move of the dialog, then Finished.
TEST(cIntroduction, PagesFollowTheStateTable) {
    // Rows 3 and 4 press Next without accepting: the page stays at 1 and declines goes to 1 and
    // then 2. Row 6 goes back to the welcome page with the acceptance kept, so row 8 reaches the
    // tips without a new click. Row 10 goes back from the tips, which clears the acceptance, and
    // row 11 is refused again, making 3. Rows are counted from 0, as in the trace. Return in rows
    // 0 and 9 changes nothing, nor does the disabled Previous in row 1.
    const Row walk[] = {
        {Return, {0, false, "Next", false, 0}},  {Previous, {0, false, "Next", false, 0}},
        {Next, {1, true, "Next", false, 0}},     {Next, {1, true, "Next", false, 1}},
        {Next, {1, true, "Next", false, 2}},     {Accept, {1, true, "Next", true, 2}},
        {Previous, {0, false, "Next", true, 2}}, {Next, {1, true, "Next", true, 2}},
        {Next, {2, true, "Finished", true, 2}},  {Return, {2, true, "Finished", true, 2}},
        {Previous, {1, true, "Next", false, 2}}, {Next, {1, true, "Next", false, 3}},
        {Accept, {1, true, "Next", true, 3}},    {Next, {2, true, "Finished", true, 3}},
    };
    // Takes the decline messages, so they are recorded in shown instead of waiting for a user.
    ScriptedDialogs dialogs;
    ModalAnswer answer([&](QWidget* widget) {
        auto* dialog = static_cast<cIntroduction*>(widget);
        // The refusal must be selected before the user has touched anything.
        EXPECT_TRUE(dialog->rb_Disagree->isChecked());
        for (size_t i = 0; i < std::size(walk); ++i) {
            SCOPED_TRACE(i);
            apply(dialog, walk[i].step);
            const State& s = walk[i].after;
            // No step of the walk may end the dialog; that is left to the click on Finished after
            // the loop.
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->Panel->currentIndex(), s.page);
            EXPECT_EQ(dialog->pb_Previous->isEnabled(), s.previousEnabled);
            const QString caption = dialog->pb_Next->text();
            EXPECT_EQ(QString(caption).remove(QLatin1Char('&')), s.nextCaption);
            // Page 2 is reached through relabelNext(), so a caption without a letter here means
            // the letters were not given out again.
            if (s.page == 2) {
                EXPECT_TRUE(caption.contains(QLatin1Char('&'))) << "an access letter";
            }
            EXPECT_EQ(dialog->rb_Agree->isChecked(), s.accepted);
            EXPECT_EQ(dialog->rb_Disagree->isChecked(), !s.accepted);
            EXPECT_EQ(dialogs.shown.size(), s.declines);
        }
        clickButton(dialog, "Finished");
    });
    cIntroduction dialog;
    EXPECT_FALSE(dialog.ShowModal());
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.message, kDecline);
}

TEST(cIntroduction, OnlyFinishedLetsTheStartGoOn) {
    // Steps to take first, then the way of ending the dialog. The quits column is ShowModal()'s
    // own result, so true means that the program should not go on.
    const struct {
        const char* label;
        std::vector<Step> before;
        std::function<void(cIntroduction*)> end;
        bool quits;
    } cases[] = {
        {"Quit on the welcome", {}, [](auto* d) { clickButton(d, "Quit"); }, true},
        {"Quit on the agreement", {Next, Accept}, [](auto* d) { clickButton(d, "Quit"); }, true},
        {"Quit on the tips", {Next, Accept, Next}, [](auto* d) { clickButton(d, "Quit"); }, true},
        {"Closing", {Next}, [](auto* d) { d->close(); }, true},
        {"Escape on the tips", {Next, Accept, Next}, [](auto* d) { apply(d, Escape); }, true},
        {"Finished", {Next, Accept, Next}, [](auto* d) { clickButton(d, "Finished"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ModalAnswer answer([&](QWidget* widget) {
            auto* dialog = static_cast<cIntroduction*>(widget);
            // The steps must bring the dialog to the page named in the label; Accept has to come
            // before the second Next, or the walk would stay on the agreement.
            for (const Step step : c.before)
                apply(dialog, step);
            c.end(dialog);
        });
        cIntroduction dialog;
        EXPECT_EQ(dialog.ShowModal(), c.quits);
        EXPECT_TRUE(answer.answered());
    }
}

// Quit at the first start ends the start-up: no file, no window, and a first run next time.
TEST(cIntroduction, QuitAtTheFirstStartWritesNothingAndOpensNoWindow) {
    // The test's folders hold no original filters, and their absence is reported.
    const ScriptedDialogs reported;
    TemporaryUserFolders folders;
    InstalledVorlane app;
    // Records the calls for windows, so the test can see that no new text editor was asked for.
    RecordingWindowServices windows;
    ShellWindowServices shell;
    app.UseServices({.Reporter = &TestReporter(), .Windows = &windows, .ShellWindows = &shell});
    // The introduction opens inside Event_Open(), so its answer must be ready before that call.
    ModalAnswer answer([](QWidget* widget) { clickButton(widget, "Quit"); });
    app.Event_Open();
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(app.IsQuitting());
    // The preference must still be true, or the next start would skip the introduction.
    EXPECT_EQ(PreferencesExt::GetPreference("FirstRun"), Variant(true));
    // Folders may have been created; only regular files count as something written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.Root()))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), "UserNewTextEditor"), 0);
    // Hidden top-level widgets may still exist, so visibility is checked and not their number.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    endQuitState();
}
