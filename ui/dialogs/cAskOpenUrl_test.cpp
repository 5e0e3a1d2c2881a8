/*
 * Checks that the question answers true for Open and Return and false for Cancel and Escape, and
 * that the message and the address are shown as text. The ModalAnswer is set up before ShowModal,
 * because that call does not return until the dialog has been answered.
 */
#include "cAskOpenUrl.h"

#include "ModalAnswer.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The escapes have to reach the field undecoded: decoded, %20 would show as a blank and %3Cb%3E as
// <b>, and the comparison in run would fail.
constexpr char kUrl[] = "https://example.com/a%20b?q=%3Cb%3E";

// Runs the dialog on the message and kUrl; act answers it after the fields are checked.
bool run(const std::string& message, const std::function<void(QWidget*)>& act) {
    cAskOpenUrl dialog;
    ModalAnswer answer([&](QWidget* shown) {
        EXPECT_EQ(dialog.Message()->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.ef_Url()->toPlainText(), QString(kUrl));
        EXPECT_TRUE(dialog.ef_Url()->isReadOnly());
        act(shown);
    });
    const bool open = dialog.ShowModal(message, kUrl);
    // Without this, a dialog that returned without being answered would skip the checks in the
    // callback unnoticed.
    EXPECT_TRUE(answer.answered());
    EXPECT_FALSE(dialog.isVisible());
    return open;
}

} // namespace

TEST(cAskOpenUrl, OnlyOpenAnswersTrue) {
    struct Case {
        const char* label;
        std::function<void(QWidget*)> act;
        bool open;
    };
    const std::vector<Case> cases = {
        {"Open", [](QWidget* d) { clickButton(d, "Open"); }, true},
        {"Return", [](QWidget* d) { pressKey(d, Qt::Key_Return); }, true},
        {"Cancel", [](QWidget* d) { clickButton(d, "Cancel"); }, false},
        {"Escape", [](QWidget* d) { pressKey(d, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run("The filter <b>X</b> is trying\rto open", c.act), c.open) << c.label;
}

TEST(cAskOpenUrl, TheMessageShowsAsWrittenWithItsBreaks) {
    cAskOpenUrl dialog;
    ModalAnswer answer([&](QWidget* shown) {
        EXPECT_EQ(dialog.Message()->text(), QString("The filter <b>X</b>\n\nline"));
        clickButton(shown, "Cancel");
    });
    // A lone CR followed by CR LF makes two breaks, hence two line feeds in the label and not
    // three.
    dialog.ShowModal("The filter <b>X</b>\r\r\nline", kUrl);
    EXPECT_TRUE(answer.answered());
}
