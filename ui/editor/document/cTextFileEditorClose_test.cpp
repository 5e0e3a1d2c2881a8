/*
 * Closes, destroys and quits document windows while they are changed, busy with a task or under a
 * modal dialog, and checks what the user is asked and what survives. The fixture's scripted
 * answers stand in for the user: they are set before the close and used up in the order the
 * questions come, while the shown dialogs are recorded for the checks afterwards. Where a window
 * has both a running task and unsaved text, the task question comes first and the save question
 * second. A refused close must leave the window usable, with its text and its unsaved state kept.
 */
#include "common/Universals.h"
#include "ui/editor/document/DocumentFileTestSupport.h"
#include "ui/editor/document/DocumentTestSupport.h"

#include "filters/model/FilterStopSwitch.h"
#include "ui/lists/ListBoxExt.h"
#include "ui/lists/cHistoryListBox.h"
#include "ui/menus/MenuRouting.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

// Compared whole with the recorded messages, so it has to match the window's wording to the
// letter.
constexpr const char* kTaskQuestion =
    "The window you are closing is currently performing a threaded task. Closing the window "
    "will prevent this task from completing. Are you sure you want to close the window?";

// Runs until it is asked to stop.
class EndlessTask : public cFileEditor_Task {
public:
    // The yield in each pass lets the test go on while the task keeps the window busy; only a stop
    // request ends the loop.
    void DoTask() override {
        while (FilterContinue(nullptr, 0))
            Universals::Yield();
        // Reached only by leaving the loop normally, so true proves that the task had started and
        // then saw the stop request.
        Stopped = true;
    }
    bool Stopped = false;
};

class DocumentClose : public DocumentTest {
protected:
    std::filesystem::path file(const std::string& name) const { return folders.Root() / name; }
    // Returns the task so that a test can still read Stopped after the window has let go of it.
    std::shared_ptr<EndlessTask> startTask() {
        auto task = std::make_shared<EndlessTask>();
        task->Controller = window.get();
        task->Editor = &window->GetDocument();
        task->Reporter = window.get();
        EXPECT_TRUE(window->PostTask(task));
        // Bounded, so a window that never gets busy fails the caller's check instead of hanging
        // the test.
        for (int pass = 0; pass < 100 && !window->GetIsBusy(); ++pass)
            Universals::Yield();
        // A posted task already counts as busy, so the loop may end before DoTask has begun. This
        // further turn lets it begin; without it Stopped could stay false after a stop.
        Universals::Yield();
        return task;
    }
    // The plain title, without the mark for unsaved changes.
    std::string title() const { return window->GetTitle().toStdString(); }
    ScriptedFileDialogs files;
};

TEST_F(DocumentClose, AWindowDestroyedWhileItsTaskIsPostedOrRunningEndsItFirst) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started);
        window = std::make_unique<cTextFileEditor>();
        auto task = std::make_shared<EndlessTask>();
        window->GetDocument().FillTask(*task);
        ASSERT_TRUE(window->PostTask(task));
        // Posted, the task starts at the threads' next turn.
        if (started)
            Universals::Yield();
        // Holds in both passes: a task that is merely posted is already in a state other than
        // NotRunning.
        ASSERT_EQ(task->State() != Thread::ThreadStates::NotRunning, true);
        // The test's own pointer keeps the task alive past its window, so its final state can be
        // read.
        window.reset();
        EXPECT_EQ(task->State(), Thread::ThreadStates::NotRunning);
        EXPECT_EQ(task->UnhandledException(), nullptr);
    }
}

TEST_F(DocumentClose, AnUnchangedWindowClosesWithoutAQuestion) {
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DocumentClose, TheSaveQuestionDecidesForAChangedWindow) {
    struct Case {
        const char* name;
        bool hasFile;
        std::vector<int32_t> answers; // SDC: 1 Save, 2 Discard, 0 Cancel or Escape
        // The file chooser's answers; an empty optional is a cancelled chooser.
        std::vector<std::optional<std::filesystem::path>> chosen;
        bool closes;
        // Compared only when hasFile is set; the untitled cases leave it null.
        const char* saved; // the file's content afterwards, or nullptr for no file
    };
    const std::vector<Case> cases = {
        {"cancel", true, {0}, {}, false, "old"},
        {"discard", true, {2}, {}, true, "old"},
        {"save", true, {1}, {}, true, "changed"},
        {"save untitled, name chosen", false, {1}, {std::optional(file("new.txt"))}, true, nullptr},
        {"save untitled, chooser cancelled", false, {1}, {std::nullopt}, false, nullptr},
        {"save into a folder that is a file",
         false,
         {1},
         {file("plain") / "x.txt"},
         false,
         nullptr},
    };
    // A regular file cannot hold "x.txt", so the last case's save fails and the window has to stay
    // open with its changes.
    WriteBytes(file("plain"), "a regular file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        window->show();
        // Written anew in each pass, because the "save" case leaves "changed" in it.
        WriteBytes(file("doc.txt"), "old");
        if (c.hasFile) {
            ASSERT_TRUE(window->OpenFile(file("doc.txt")));
        }
        ASSERT_TRUE(waitIdle());
        window->SetText("changed");
        window->MakeDirty();
        // Taken before the close, since the question names the document as it was then and a save
        // may give it a new name.
        const std::string before = title();
        dialogs.shown.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        files.answers.assign(c.chosen.begin(), c.chosen.end());
        EXPECT_EQ(window->close(), c.closes);
        ASSERT_FALSE(dialogs.shown.empty());
        // Only the first dialog is checked, so a case may show others after it, such as a report
        // of a failed save.
        EXPECT_EQ(dialogs.shown[0].kind, "SDC");
        EXPECT_EQ(dialogs.shown[0].message,
                  "Do you wish to save changes to the document: " + before + "?");
        if (c.hasFile) {
            EXPECT_EQ(ReadBytes(file("doc.txt")), c.saved);
        }
        if (!c.closes) {
            EXPECT_TRUE(window->GetIsDirty());
            EXPECT_EQ(text(), "changed");
            window->MakeClean();
        }
    }
    // Only the case with a chosen name can have written this file, so one check after the loop is
    // enough.
    EXPECT_EQ(ReadBytes(file("new.txt")), "changed");
}

// The title the window system shows carries the mark while the document has unsaved changes.
TEST_F(DocumentClose, TheTitleMarksUnsavedChangesUntilTheyAreSaved) {
    WriteBytes(file("doc.txt"), "old");
    window->show();
    ASSERT_TRUE(window->OpenFile(file("doc.txt")));
    ASSERT_TRUE(waitIdle());
    // Reads the native window's title afresh at each call. Qt has a window handle only once the
    // native window exists, so the window must be shown first.
    const auto shown = [&] { return window->windowHandle()->title(); };
    EXPECT_EQ(shown(), "doc.txt");
    window->SetText("changed");
    window->MakeDirty();
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(shown(), "doc.txt*");
    // The mark belongs to the shown title alone; the document's own title stays bare.
    EXPECT_EQ(title(), "doc.txt");
    ASSERT_TRUE(window->UserSave(true));
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(shown(), "doc.txt");
}

// On a quit the windows ask in turn; the one asking comes to the front, so the user sees which
// document the question is about.
TEST_F(DocumentClose, TheSaveQuestionBringsItsWindowToTheFront) {
    window->show();
    window->SetText("changed");
    window->MakeDirty();
    cTextFileEditor front;
    front.show();
    front.activateWindow();
    // The other window must really be active first, or the last check would pass without the close
    // having raised anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    dialogs.answers = {0};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Activation arrives from the window system with a delay, so it is waited for.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->MakeClean();
}

TEST_F(DocumentClose, AutoSaveCloseSavesWithoutAskingOnlyWhenAutoSaveIsOn) {
    // Stays on for both passes, so the difference between them comes from the application's auto
    // save setting alone.
    PreferencesExt::SetPreference("AutoSaveClose", true);
    for (const bool autoSave : {true, false}) {
        SCOPED_TRACE(autoSave);
        app.SetAutoSave(autoSave);
        window = std::make_unique<cTextFileEditor>();
        window->show();
        WriteBytes(file("doc.txt"), "old");
        ASSERT_TRUE(window->OpenFile(file("doc.txt")));
        ASSERT_TRUE(waitIdle());
        window->SetText("changed");
        window->MakeDirty();
        dialogs.shown.clear();
        // Used only in the second pass. With auto save on, no question comes and the file holds
        // "changed"; with it off, the one question is cancelled and the file keeps "old".
        dialogs.answers = {0};
        EXPECT_EQ(window->close(), autoSave);
        EXPECT_EQ(dialogs.shown.size(), autoSave ? 0u : 1u);
        EXPECT_EQ(ReadBytes(file("doc.txt")), autoSave ? "changed" : "old");
        window->MakeClean();
    }
}

TEST_F(DocumentClose, AfterARefusedCloseTheHistoryListStillFollowsAndMovesTheDocument) {
    struct Case {
        const char* name;
        bool taskRunning; // else the save question is cancelled
    };
    for (const Case& c : {Case{"task question answered No", true}, Case{"save cancelled", false}}) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        window->show();
        open("abc");
        if (c.taskRunning) {
            ASSERT_TRUE(FilterTestTask::Post(window->GetDocument(),
                                             std::make_shared<UpperCaseFilter>(1), 0, 1));
            ASSERT_TRUE(window->GetIsBusy());
        }
        // Zero serves both cases: it is No to the task question and Cancel to the save question.
        dialogs.answers = {0};
        EXPECT_FALSE(window->close());
        // After the No the filter runs on to its end; the next filter is applied only then.
        ASSERT_TRUE(waitIdle());
        apply(std::make_shared<UpperCaseFilter>(), 1, 2, "Later");
        cHistoryListBox& list = *window->lb_HistoryList();
        ASSERT_EQ(list.rowCount(), int(names().size()));
        EXPECT_EQ(list.item(list.rowCount() - 1, 0)->text(), "Later");
        // The list follows the document: the newest point is its last row and the selected one.
        EXPECT_EQ(ListBoxExt::ListIndex(list), list.rowCount() - 1);
        // A click on "Original" takes the document back to it.
        const QRect row = list.visualItemRect(list.item(0, 0));
        // Item views take mouse events on their viewport, and the row's rectangle is in viewport
        // coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(text(), "abc");
        EXPECT_EQ(ListBoxExt::ListIndex(list), 0);
        window->MakeClean();
        EXPECT_TRUE(window->close());
    }
}

TEST_F(DocumentClose, ARunningTaskIsStoppedOnlyWhenTheUserAgrees) {
    window->show();
    const auto task = startTask();
    ASSERT_TRUE(window->GetIsBusy());
    dialogs.answers = {0};
    EXPECT_FALSE(window->close());
    // The whole list is compared, so a second message would fail too.
    EXPECT_EQ(messages(), std::vector<std::string>{kTaskQuestion});
    EXPECT_TRUE(window->GetIsBusy());
    EXPECT_FALSE(task->Stopped);

    dialogs.answers = {1};
    EXPECT_TRUE(window->close());
    // Already true when close returns, so the close waits for the task to end.
    EXPECT_TRUE(task->Stopped);
    EXPECT_FALSE(window->GetIsBusy());
}

// Quit stops the task of every window first and asks no task question; then only a changed
// window asks to be saved, and a Cancel there keeps the program, its windows stopped.
TEST_F(DocumentClose, QuitStopsEveryWindowsTaskFirstAndAsksOnlyAboutChangedWindows) {
    struct Case {
        const char* name;
        bool otherChanged;
        std::vector<int32_t> answers; // SDC: 2 Discard, 0 Cancel
        bool ends;
    };
    const Case cases[] = {
        {"nothing changed", false, {}, true},
        {"a changed window, discarded", true, {2}, true},
        {"a changed window, cancelled", true, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<cTextFileEditor>();
        window->show();
        auto other = std::make_unique<cTextFileEditor>();
        other->show();
        if (c.otherChanged) {
            other->SetText("changed");
            other->MakeDirty();
        }
        // The task runs in the first window while the changed text is in the other one, so
        // stopping and asking are seen apart.
        const auto task = startTask();
        ASSERT_TRUE(window->GetIsBusy());
        // A run no window owns goes on meanwhile, and ends too.
        FilterStopSwitch apart;
        dialogs.shown.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        bool ended = false;
        // Fires once the loop below runs; an exit requested before exec would have no effect.
        QTimer::singleShot(0, [&] {
            MenuRouting::QuitProgram();
            ended = true;
        });
        // The program's loop, ended by the quit; after a refused quit the test ends it, as it
        // does a quit that never ends (after a minute: only a fault takes that long).
        QTimer watchdog;
        int ticks = 0;
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            // The exit codes tell the outcomes apart: 0 is the quit's own end, 1 a refused quit
            // that returned, and 2 a time-out after 6000 ticks of 10 ms.
            if (ended && !c.ends)
                QCoreApplication::exit(1);
            else if (++ticks > 6000)
                QCoreApplication::exit(2);
        });
        watchdog.start(10);
        EXPECT_EQ(QCoreApplication::exec(), c.ends ? 0 : 1);
        watchdog.stop();
        // Checked in the cancelled case as well: the tasks are stopped before the question, and
        // Cancel does not bring them back.
        EXPECT_TRUE(task->Stopped);
        EXPECT_TRUE(apart.IsStopped());
        EXPECT_FALSE(window->GetIsBusy());
        std::vector<std::string> asked;
        // Every dialog's kind is gathered, so a task question would show up as an extra entry.
        for (const auto& shown : dialogs.shown)
            asked.push_back(shown.kind);
        EXPECT_EQ(asked,
                  c.otherChanged ? std::vector<std::string>{"SDC"} : std::vector<std::string>{});
        EXPECT_EQ(other->isVisible(), !c.ends);
        // Clean first, so that closing a window left by a refused quit asks nothing.
        other->MakeClean();
        other->close();
    }
}

TEST_F(DocumentClose, AfterTheTaskStoppedAChangedWindowStillAsksToSave) {
    window->show();
    window->SetText("work");
    window->MakeDirty();
    startTask();
    // Yes to stopping the task, then Cancel to the save question: the window stays open, but its
    // task is gone.
    dialogs.answers = {1, 0};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, "SDC");
    EXPECT_FALSE(window->GetIsBusy());
}

} // namespace

namespace {

TEST_F(DocumentClose, ATaskPostedButNotYetRunCountsAsRunning) {
    window->show();
    window->SetText("text");
    // No yield follows, so the task is still waiting for its first turn when the window is closed.
    window->PostOriginal();
    ASSERT_TRUE(window->GetIsBusy());
    // The 2 discards the text should a save question follow, which is why only the first message
    // is checked below.
    dialogs.answers = {1, 2};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages().front(), kTaskQuestion);
    EXPECT_FALSE(window->GetIsBusy());
}

TEST_F(DocumentClose, ACloseWhileAModalDialogShowsIsRefusedWithoutAQuestion) {
    window->show();
    window->SetText("changed");
    window->MakeDirty();
    QDialog dialog;
    dialog.setModal(true);
    // Shown without exec, so the test keeps control while the dialog blocks the windows.
    dialog.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window->close());
    // The window has unsaved text, yet the refusal comes before any question.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(window->isVisible());
    dialog.close();
    window->MakeClean();
    // The refusal leaves nothing behind: with the dialog gone, the same window closes.
    EXPECT_TRUE(window->close());
}

} // namespace
