/*
 * Runs the boxes through their string interface and looks at the windows that result. The modal
 * ones are answered by a ModalAnswer set up beforehand, while the notice does not block and is
 * found among the application's top-level windows.
 */
#include "ui/dialogs/ProgramBoxes.h"

#include "platform/testing/ModalAnswer.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(ProgramBoxes, AScriptsPrintShowsMarkupAsWritten) {
    QString shown;
    QString title;
    ModalAnswer answer([&](QWidget* box) {
        shown = box->findChild<QPlainTextEdit*>("ef_Message")->toPlainText();
        title = box->windowTitle();
        clickButton(box, "OK");
    });
    ProgramBoxes::ShowMessage("<img src=\"x\"><b>done</b>", "My Filter");
    EXPECT_EQ(shown, "<img src=\"x\"><b>done</b>");
    EXPECT_EQ(title, "My Filter");
}

TEST(ProgramBoxes, AScriptsInputGivesTheTypedTextOrNothing) {
    // Both rounds type the same text, so the empty result comes from Cancel.
    for (const char* button : {"OK", "Cancel"}) {
        ModalAnswer answer([&](QWidget* box) {
            box->findChild<QPlainTextEdit*>("ef_Input")->setPlainText("typed");
            clickButton(box, button);
        });
        EXPECT_EQ(ProgramBoxes::AskInput("Name?", "Filter Input Dialog"),
                  QString(button) == "OK" ? "typed" : "");
    }
}

TEST(ProgramBoxes, TheNoticeShowsItsTextUntilClosed) {
    ProgramBoxes::ShowNotice("Loading Filters...");
    // ProgramBoxes gives out no pointer to its notice, so the label is searched for by name, in
    // visible windows only.
    auto* label = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = window->findChild<QLabel*>("st_Message");
                found && window->isVisible())
                return found;
        return static_cast<QLabel*>(nullptr);
    }();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Loading Filters...");
    // The label found earlier must change, which shows that the second call reuses the open
    // window.
    ProgramBoxes::ShowNotice("Saving Filters...");
    EXPECT_EQ(label->text(), "Saving Filters...");
    ProgramBoxes::CloseNotice();
    // CloseNotice has destroyed the window, so the old label pointer is not used again and the
    // windows are searched afresh.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && window->findChild<QLabel*>("st_Message"));
}
