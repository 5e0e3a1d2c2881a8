/*
 * Drives the scrolling input box, the scrolling message box, the value box and the small notice
 * the way a user would. For the modal ones a ModalAnswer is set up before ShowModal, because that
 * call returns only once the box has ended. The answer's function gets the open dialog, fills or
 * reads its fields by object name and ends it with a button or key. What it captured is then
 * compared after ShowModal returns, together with the result.
 */
#include "ui/dialogs/cInputValue.h"
#include "ui/dialogs/cScrollInputBox.h"
#include "ui/dialogs/cScrollMsgBox.h"
#include "ui/dialogs/cSmallMessage.h"

#include "platform/testing/ModalAnswer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QPushButton* button(QWidget* box, const char* name) {
    return box->findChild<QPushButton*>(name);
}

} // namespace

// Both cases type the same text, so the empty result after Cancel comes from the button and not
// from an empty field. The tab and the line break must survive the trip.
TEST(cScrollInputBox, OkGivesTheWholeTextAndCancelTheEmptyText) {
    struct Case {
        const char* button;
        const char* title;
        QString result;
    } cases[] = {{"OK", "My Filter", "a\tb\nc"}, {"Cancel", "", ""}};
    for (const auto& c : cases) {
        cScrollInputBox box;
        QString title;
        ModalAnswer answer([&](QWidget* dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QPlainTextEdit*>("ef_Input")->setPlainText("a\tb\nc");
            clickButton(dialog, c.button);
        });
        EXPECT_EQ(box.ShowModal("Name?", c.title), c.result);
        EXPECT_EQ(title, c.title);
    }
}

// The layout is in place after construction, so no modal run is needed. Cancel ends at 208 + 80 =
// 288, which leaves 16 pixels before OK at 304.
TEST(cScrollInputBox, ButtonsSitBottomRightWithCancelOnTheLeft) {
    cScrollInputBox box;
    EXPECT_EQ(button(&box, "pb_OK")->geometry(), QRect(304, 262, 80, 20));
    EXPECT_EQ(button(&box, "pb_Cancel")->geometry(), QRect(208, 262, 80, 20));
    EXPECT_TRUE(button(&box, "pb_OK")->isDefault());
}

TEST(cScrollMsgBox, ReadOnlyTextPlainAndOkCentred) {
    cScrollMsgBox box;
    QString shown;
    ModalAnswer answer([&](QWidget* dialog) {
        auto* field = dialog->findChild<QPlainTextEdit*>("ef_Message");
        EXPECT_TRUE(field->isReadOnly());
        shown = field->toPlainText();
        EXPECT_EQ(dialog->windowTitle(), "Filter Message");
        EXPECT_EQ(button(dialog, "pb_OK")->geometry(), QRect(310, 462, 80, 20));
        pressKey(dialog, Qt::Key_Escape); // ends it as OK does: there is nothing to cancel
        EXPECT_FALSE(dialog->isVisible());
    });
    box.ShowModal("<b>printed</b>\rnext", "Filter Message");
    // Shows that the function above ran; otherwise its expectations could be skipped unnoticed.
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(shown, "<b>printed</b>\nnext") << "markup as written, CR as a line break";
}

TEST(cInputValue, OkGivesTheValueCancelKeepsIt) {
    struct Case {
        const char* button;
        bool result;
        const char* value;
    } cases[] = {{"OK", true, "42"}, {"Cancel", false, "7"}};
    for (const auto& c : cases) {
        cInputValue box;
        // The starting 7 differs from the typed 42, so the Cancel case shows that the caller's
        // variable was left alone.
        QString value = "7";
        QStringList texts;
        ModalAnswer answer([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("ef_Value")->setText("42");
            clickButton(dialog, c.button);
        });
        EXPECT_EQ(box.ShowModal("Go <i>to</i>?", value, ""), c.result);
        EXPECT_EQ(value, c.value);
        // value(0) gives an empty string if no text was gathered, so the check fails without an
        // index error.
        EXPECT_EQ(answer.texts().value(0), "Vorlane");
        EXPECT_TRUE(answer.texts().contains("Go <i>to</i>?"));
        EXPECT_EQ(box.st_Message->textFormat(), Qt::PlainText);
    }
}

TEST(cSmallMessage, ShowsItsLineAndTakesANewOne) {
    cSmallMessage empty;
    EXPECT_EQ(empty.st_Message->text(), "");
    cSmallMessage notice("Loading Filters...");
    notice.show();
    EXPECT_EQ(notice.st_Message->text(), "Loading Filters...");
    EXPECT_TRUE(notice.st_Message->font().bold());
    // Changes the label of a notice already on screen.
    notice.SetMessage("Saving Filters...");
    EXPECT_EQ(notice.st_Message->text(), "Saving Filters...");
    EXPECT_EQ(notice.windowTitle(), "Vorlane");
    notice.close();
}
