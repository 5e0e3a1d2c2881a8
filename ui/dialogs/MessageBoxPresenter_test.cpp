/*
 * Checks the presenter on real boxes, mostly through the CommonDialogs functions that reach it by
 * way of PresenterSlot. A ModalAnswer is set up before a box opens, because the call that opens it
 * blocks; its function then clicks, presses keys or reads texts on the open box. Results are
 * compared once the call has returned. Where a thread asks, the test gives up its turn with
 * Universals::Yield until the thread has ended.
 */
#include "ui/dialogs/MessageBoxPresenter.h"

#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "platform/testing/FunctionThread.h"
#include "platform/testing/ModalAnswer.h"
#include "platform/threads/Threads.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using CommonDialogs::NoticeAnswer;

// Installs the presenter for the length of one test. The slot holds the address of a member, so
// the destructor body empties it before that member is destroyed.
class MessageBoxPresenterTest : public ::testing::Test {
protected:
    MessageBoxPresenterTest() { CommonDialogs::PresenterSlot.Install(&presenter); }
    ~MessageBoxPresenterTest() override { CommonDialogs::PresenterSlot.Reset(); }
    MessageBoxPresenter presenter;
};

using Act = std::function<void(QWidget*)>;

// Keeps only the pointer, so the caption must outlive the action; the literals used here do.
Act click(const char* caption) {
    return [caption](QWidget* box) { clickButton(box, caption); };
}
// The key is captured by value, since the action runs after this function has returned.
Act key(Qt::Key key) {
    return [key](QWidget* box) { pressKey(box, key); };
}
const Act closeBox = [](QWidget* box) { box->close(); };

} // namespace

TEST_F(MessageBoxPresenterTest, EscapeAndClosingNeverConfirm) {
    using Box = std::function<int32_t()>;
    const Box yn = [] { return CommonDialogs::YNDialog("T", "Delete?", "Gone for good.", 1); };
    const Box ny = [] { return CommonDialogs::NYDialog("T", "Revert?", "", 1); };
    const Box sdc = [] { return CommonDialogs::SDCDialog("T", "Save?", "", 1); };
    const Box notice = [this] {
        return int32_t(presenter.OptionalMsgDialog("T", "Edited.", "", 0));
    };
    // Pairs a box with one act on it. The Return rows pin the default button, 1 for YN but 0 for
    // NY. The Escape and closing rows must give the number that confirms nothing.
    const struct Case {
        const char* name;
        Box box;
        Act act;
        int32_t answer;
    } cases[] = {
        {"YN Yes", yn, click("Yes"), 1},
        {"YN No", yn, click("No"), 0},
        {"YN Return", yn, key(Qt::Key_Return), 1},
        {"YN Escape", yn, key(Qt::Key_Escape), 0},
        {"YN closed", yn, closeBox, 0},
        {"NY Yes", ny, click("Yes"), 1},
        {"NY Return", ny, key(Qt::Key_Return), 0},
        {"NY Escape", ny, key(Qt::Key_Escape), 0},
        {"SDC Save", sdc, click("Save"), 1},
        {"SDC Discard", sdc, click("Discard"), 2},
        {"SDC Cancel", sdc, click("Cancel"), 0},
        {"SDC Return", sdc, key(Qt::Key_Return), 1},
        {"SDC Escape", sdc, key(Qt::Key_Escape), 0},
        {"SDC closed", sdc, closeBox, 0},
        {"notice OK", notice, click("OK"), int32_t(NoticeAnswer::OK)},
        {"notice declined", notice, click("Don't Show Again"),
         int32_t(NoticeAnswer::DontShowAgain)},
        {"notice Escape", notice, key(Qt::Key_Escape), int32_t(NoticeAnswer::Closed)},
        {"notice closed", notice, closeBox, int32_t(NoticeAnswer::Closed)},
    };
    for (const auto& c : cases) {
        // Made anew for each case and before c.box() opens the box. The answered() check matters
        // where 0 is expected, which a call that showed no box might also return.
        ModalAnswer answer(c.act);
        EXPECT_EQ(c.box(), c.answer) << c.name;
        EXPECT_TRUE(answer.answered()) << c.name;
    }
}

// A box stands over the window it speaks for, wherever that window is on the screen.
TEST_F(MessageBoxPresenterTest, ABoxOpensOverTheActiveWindow) {
    QWidget window;
    window.setGeometry(600, 400, 300, 200);
    window.show();
    window.activateWindow();
    // The presenter places a box over QApplication::activeWindow, and activation may arrive late,
    // so the test waits for it before asking.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPoint boxCenter;
    ModalAnswer answer([&](QWidget* box) {
        // Read while the box is open, because it is gone once SDCDialog returns. The window spans
        // 300 by 200 from (600, 400), so a centred box has its middle near (750, 500).
        boxCenter = box->frameGeometry().center();
        clickButton(box, "Save");
    });
    EXPECT_EQ(CommonDialogs::SDCDialog("T", "Save the changes?", "", 1), 1);
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(window.frameGeometry().contains(boxCenter))
        << boxCenter.x() << "," << boxCenter.y();
}

TEST_F(MessageBoxPresenterTest, BoxShowsTitleTextsAndIcon) {
    QMessageBox::Icon icon{};
    ModalAnswer answer([&](QWidget* box) {
        // The icon is no text and so is not among answer.texts(); it has to be taken from the open
        // box.
        icon = static_cast<QMessageBox*>(box)->icon();
        clickButton(box, "No");
    });
    CommonDialogs::YNDialog("Convert", "Convert all line breaks?", "This cannot be undone.",
                            CommonDialogs::kIconCaution);
    EXPECT_TRUE(answer.texts().contains("Convert"));
    EXPECT_TRUE(answer.texts().contains("Convert all line breaks?"));
    EXPECT_TRUE(answer.texts().contains("This cannot be undone."));
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(MessageBoxPresenterTest, AThreadAskingWaitsForTheAnswerWhileOthersRun) {
    // -1 is none of the answers SDCDialog gives, so a question that was never answered fails the
    // check below.
    int32_t answer = -1;
    int otherTurns = 0;
    bool stop = false;
    std::shared_ptr<FunctionThread> asking;
    Thread::ThreadStates stateWhileShown{};
    ModalAnswer modal([&](QWidget* box) {
        stateWhileShown = asking->State();
        // The box runs on the main fiber: other threads keep their turns while it is open.
        const int before = otherTurns;
        // Waits for three more turns of the other thread, so the box is answered only after that
        // thread has run while it was open.
        while (otherTurns < before + 3)
            Universals::Yield();
        clickButton(box, "Save");
    });
    asking = FunctionThread::Start([&] {
        answer = CommonDialogs::SDCDialog("", "Save changes?", "", 1);
        // Set after the answer has arrived, which lets the other thread leave its loop.
        stop = true;
    });
    auto other = FunctionThread::Start([&] {
        while (!stop) {
            ++otherTurns;
            Universals::Yield();
        }
    });
    // The limit makes a thread that never ends fail the checks below instead of hanging the test.
    for (int pass = 0; pass < 1000 && asking->State() != Thread::ThreadStates::NotRunning; ++pass)
        Universals::Yield();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(stateWhileShown, Thread::ThreadStates::Waiting);
    // Both threads refer to locals of this test, so they must be stopped before it returns.
    Threads::StopAll();
}

TEST_F(MessageBoxPresenterTest, ErrorDialogFromAThreadShowsTheMessageWithoutTheNumber) {
    ModalAnswer modal(click("OK"));
    auto thread = FunctionThread::Start([] { CommonDialogs::ErrorDialog({-5, "Disk full."}); });
    for (int pass = 0; pass < 100 && thread->State() != Thread::ThreadStates::NotRunning; ++pass)
        Universals::Yield();
    // On a string list contains compares whole entries, so a label that also carried the -5 would
    // not match.
    EXPECT_TRUE(modal.texts().contains("Disk full."));
}

TEST_F(MessageBoxPresenterTest, FolderDialogAnswersTheChosenFolderOrNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // Has a scope of its own, so that this answer is gone before the one for Cancel is set up.
        ModalAnswer modal([&](QWidget* widget) {
            auto* dialog = static_cast<QFileDialog*>(widget);
            EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
            EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Select");
            dialog->selectFile(dir.path());
            // QFileDialog makes accept protected, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto chosen = CommonDialogs::FolderDialog(
            "Select Folder", "Add this folder:", dir.path().toStdString());
        EXPECT_EQ(chosen, std::filesystem::path(dir.path().toStdString()));
    }
    ModalAnswer cancel(click("Cancel"));
    EXPECT_EQ(CommonDialogs::FolderDialog("Select Folder", "", std::nullopt), std::nullopt);
}

TEST_F(MessageBoxPresenterTest, MarkupInAMessageShowsAsWritten) {
    QStringList shown;
    ModalAnswer answer([&](QWidget* box) {
        // Goes through the labels of the whole box, so the explanation is checked as well as the
        // message. Labels without text, such as the one for the icon, are skipped.
        for (auto* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
                shown << label->text();
            }
        clickButton(box, "Yes");
    });
    CommonDialogs::YNDialog("T", "<b>bold</b>", "line\r\n<img src=x>", 1);
    EXPECT_TRUE(shown.contains("<b>bold</b>"));
    // The CR LF passed in arrives as a single LF, with the tag after it untouched.
    EXPECT_TRUE(shown.contains("line\n<img src=x>"));
}
