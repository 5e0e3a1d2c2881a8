/*
 * Answers the dialog by button and by key and compares the numbers ShowModal returns, then saves a
 * picture of it. answerWith builds a new dialog for each answer, so no response carries over from
 * one check to the next.
 */
#include "ui/dialogs/cWrapSearch.h"

#include "platform/testing/ModalAnswer.h"

#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

int32_t answerWith(const std::function<void(QWidget*)>& act) {
    // The answer is set up before the dialog opens, because ShowModal does not return until the
    // dialog has been answered.
    ModalAnswer answer(act);
    cWrapSearch dialog;
    return dialog.ShowModal("The end of the file has been reached. Do you want to continue "
                            "searching from the beginning?");
}

TEST(cWrapSearch, YesIsTheDefaultAndEscapeAnswersNo) {
    EXPECT_EQ(answerWith([](QWidget* d) { clickButton(d, "Yes"); }), 1);
    EXPECT_EQ(answerWith([](QWidget* d) { clickButton(d, "No"); }), 0);
    EXPECT_EQ(answerWith([](QWidget* d) { pressKey(d, Qt::Key_Return); }), 1);
    EXPECT_EQ(answerWith([](QWidget* d) { pressKey(d, Qt::Key_Escape); }), 0);
}

TEST(cWrapSearch, Screenshot) {
    cWrapSearch dialog;
    dialog.st_Message->setText("The end of the file has been reached. Do you want to continue "
                               "searching from the beginning?");
    // The check covers rendering and saving only; the picture is not compared with a reference.
    EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("cWrapSearch.png")));
}

} // namespace
