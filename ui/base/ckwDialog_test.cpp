/*
 * Checks how a dialog ends: which response codes get past the input check, and what a modal run
 * leaves in Response. The modal tests set up a ModalAnswer first and then call ShowModal, since
 * that call does not return until the answer has ended the dialog. The last test makes the same
 * call from a cooperative thread.
 */
#include "ui/base/ckwDialog.h"

#include "common/Universals.h"
#include "platform/testing/FunctionThread.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/threads/Threads.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A dialog whose input check answers what the test says, with one button per response code.
class CheckedDialog : public ckwDialog {
public:
    CheckedDialog() {
        for (int32_t code : {0, 1, 2}) {
            // The code is also the button's label, which is how the tests name the button to
            // click.
            auto* button = new QPushButton(QString::number(code), this);
            connect(button, &QPushButton::clicked, this, [this, code] { SetResponse(code); });
        }
    }
    bool VerifyInput() override { return accepts; }
    bool accepts = true;
};

} // namespace

TEST(ckwDialog, ResponsesEndTheDialogOnlyWhenTheInputIsAccepted) {
    struct Case {
        bool accepts;
        int32_t value;
        bool ends;
        // The dialog starts with 5, a value that no case passes, so 5 here means that the call
        // left Response alone. With accepts false, 1 is refused and 5 stays, while 0 skips the
        // check and is stored.
        int32_t response;
    } cases[] = {
        {true, 1, true, 1},   {false, 1, false, 5},  {false, 0, true, 0},
        {true, -3, true, -3}, {false, -3, false, 5}, {true, 0, true, 0},
    };
    for (const auto& c : cases) {
        CheckedDialog dialog;
        dialog.Response = 5; // as if an earlier response had been accepted
        dialog.accepts = c.accepts;
        dialog.show();
        dialog.SetResponse(c.value);
        EXPECT_EQ(dialog.isVisible(), !c.ends) << c.accepts << " " << c.value;
        EXPECT_EQ(dialog.Response, c.response) << c.accepts << " " << c.value;
    }
}

TEST(ckwDialog, ShowModalReturnsWhenAButtonEndsIt) {
    CheckedDialog dialog;
    dialog.accepts = false;
    ModalAnswer answer([&](QWidget* shown) {
        clickButton(shown, "1"); // refused: the dialog stays
        dialog.accepts = true;
        clickButton(shown, "2");
    });
    dialog.ShowModal();
    EXPECT_TRUE(answer.answered());
    // A refused click that still ended the dialog would leave 1 here, or no second button to
    // click.
    EXPECT_EQ(dialog.Response, 2);
}

TEST(ckwDialog, EscapeAndClosingEndItWithoutAResponse) {
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* shown) { pressKey(shown, Qt::Key_Escape); },
        [](QWidget* shown) { shown->close(); },
    };
    for (const auto& way : ways) {
        CheckedDialog dialog;
        dialog.Response = 5; // as if an earlier run had ended with OK
        ModalAnswer answer(way);
        dialog.ShowModal();
        EXPECT_TRUE(answer.answered());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Response, 0);
    }
}

TEST(ckwDialog, AThreadWaitsWhileTheMainFiberRunsTheDialog) {
    CheckedDialog dialog;
    bool onMainFiber = false;
    ModalAnswer answer([&](QWidget* shown) {
        onMainFiber = Threads::Current() == nullptr;
        clickButton(shown, "1");
    });
    auto thread = FunctionThread::Start([&] { dialog.ShowModal(); });
    // The thread advances only while this fiber yields. The limit of 1000 passes turns a dialog
    // that never ends into a failed expectation instead of a hang.
    for (int pass = 0; pass < 1000 && thread->State() != Thread::ThreadStates::NotRunning; ++pass)
        Universals::Yield();
    EXPECT_EQ(thread->State(), Thread::ThreadStates::NotRunning);
    EXPECT_TRUE(onMainFiber);
    EXPECT_EQ(dialog.Response, 1);
    Threads::StopAll();
}
