/*
 * Runs the real dialog modally and answers it from a callback. Each ModalAnswer is set up before
 * ShowModal(), which does not return until the dialog has been answered, and its callback receives
 * the dialog to inspect and then end. The first test goes through the ways out and the Tab order,
 * the second through the text shown and the height it leads to.
 */
#include "ui/shell/cAskOpenUrl.h"

#include "platform/testing/ModalAnswer.h"
#include "ui/base/TabOrderTestSupport.h"

#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One way of ending the dialog and the answer ShowModal() must then give.
struct Ending {
    const char* label;
    std::function<void(cAskOpenUrl*)> act;
    bool opens;
};

} // namespace

TEST(cAskOpenUrl, TabGoesFromOpenRoundAndOnlyOpenAnswersTrue) {
    const Ending endings[] = {
        {"Open", [](cAskOpenUrl* d) { clickButton(d, "Open"); }, true},
        {"Return", [](cAskOpenUrl* d) { pressKey(d, Qt::Key_Return); }, true},
        {"Cancel", [](cAskOpenUrl* d) { clickButton(d, "Cancel"); }, false},
        {"Escape", [](cAskOpenUrl* d) { pressKey(d, Qt::Key_Escape); }, false},
        {"Closing", [](cAskOpenUrl* d) { d->close(); }, false},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.label);
        ModalAnswer answer([&](QWidget* widget) {
            // The focus starts on Open; Tab goes from the address to the buttons.
            EXPECT_EQ(TabRound(*widget), (QStringList{"pb_OK", "ef_URL", "pb_Cancel"}));
            ending.act(static_cast<cAskOpenUrl*>(widget));
        });
        // Each ending gets a new dialog, so no Response or focus is left over from the one before.
        cAskOpenUrl dialog;
        EXPECT_EQ(dialog.ShowModal("Open it?", "https://example.org/"), ending.opens);
        EXPECT_TRUE(answer.answered());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    }
}

TEST(cAskOpenUrl, ShowsTheMessageAsWrittenAndGrowsToHoldIt) {
    // The 600 letters without a break force wrapping inside a word and several extra lines.
    const QString url = "https://example.org/" + QString(600, 'a');
    const QString message = "The filter ^1 <b>x</b> is trying to open the URL:\r" + url + "\r\rOK?";
    // The height for a one-line message is the measure for the long one. The inner scope ends its
    // ModalAnswer before the next one is set up.
    int shortHeight = 0;
    {
        ModalAnswer answer([](QWidget* widget) { clickButton(widget, "Cancel"); });
        cAskOpenUrl dialog;
        dialog.ShowModal("Short.", "https://example.org/");
        shortHeight = dialog.height();
    }
    ModalAnswer answer([&](QWidget* widget) {
        auto* dialog = static_cast<cAskOpenUrl*>(widget);
        // The tags must come out as typed, not as bold text, and each \r must arrive as a line
        // break, which toPlainText() gives as \n.
        EXPECT_EQ(dialog->Message->toPlainText(),
                  "The filter ^1 <b>x</b> is trying to open the URL:\n" + url + "\n\nOK?");
        EXPECT_EQ(dialog->ef_URL->text(), url);
        EXPECT_TRUE(dialog->ef_URL->isReadOnly());
        // The whole message fits: the text area needs no scrolling.
        EXPECT_GE(dialog->Message->height(), int(dialog->Message->document()->size().height()));
        EXPECT_GT(dialog->height(), shortHeight);
        clickButton(dialog, "Open");
    });
    cAskOpenUrl dialog;
    EXPECT_TRUE(dialog.ShowModal(message, url));
}
