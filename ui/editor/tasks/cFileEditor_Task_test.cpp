/*
 * Checks how a text task prepares its selection, runs on its thread and answers a stop request.
 * ProbeTask writes down what the run calls on it and LoggingController what the run reports, so a
 * test compares logs once the task has come to rest. A task moves only while the test yields,
 * which runToEnd does in a loop. The last two tests add a document, for the selection a task
 * copies from it and for a dialog a task opens.
 */
#include "common/Universals.h"
#include "ui/editor/model/TextDocumentTestSupport.h"

#include "common/CommonDialogs.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/tasks/cFileEditor_Task.h"
#include "ui/interfaces/iThreadController.h"

namespace {

// A controller that logs what its tasks tell it.
struct LoggingController : iThreadController {
    // FilterContinue turns this answer round: true here makes it false for the filter.
    bool ThreadGetStop(Thread&) override { return stop; }
    void ThreadStart(Thread&) override { log.push_back("start"); }
    void ThreadFinish(Thread&) override { log.push_back("finish"); }
    void ThreadException(Thread&, const RuntimeException& error) override {
        log.push_back("exception " + std::to_string(error.ErrorNumber) + " " + error.Message());
    }
    bool stop = false;
    std::vector<std::string> log;
};

struct ProbeTask : cFileEditor_Task {
    void DoTask() override {
        // Logged before the throw, so a run that fails still shows that DoTask was entered.
        log.push_back("do");
        if (fail)
            throw RuntimeException(5, "broken");
        if (ask)
            answer = CommonDialogs::NYDialog("Title", "Go on?", "", CommonDialogs::kIconNote);
    }
    void RestoreTask() override { log.push_back("restore"); }
    void setup() { SetupSelection(); }
    void record() { RecordSelection(); }
    std::vector<std::string> log;
    bool fail = false;
    bool ask = false;
    // Differs from the 1 the dialog test expects, so a dialog that never answered shows up.
    int32_t answer = -1;
};

// The bound of 1000 passes makes a task that never ends a failed assertion instead of a hang.
bool runToEnd(Thread& thread) {
    for (int pass = 0; pass < 1000 && thread.State() != Thread::ThreadStates::NotRunning; ++pass)
        Universals::Yield();
    return thread.State() == Thread::ThreadStates::NotRunning;
}

} // namespace

TEST(FileEditorTask, SetupSelectionClampsAndCollapsesToTheEnd) {
    struct Case {
        int32_t size; // -1: no buffer
        int32_t start, finish, wantStart, wantFinish;
    };
    // In 4 bytes, -5 to 10 is clamped to 0 to 4; in 20 bytes the reversed 8 to 3 collapses to its
    // finish, 3. Without a block there is no upper bound, so 7 to 500 stays, while -2 to -1 still
    // rises to 0.
    for (const Case& c : {Case{4, -5, 10, 0, 4}, Case{20, 8, 3, 3, 3}, Case{-1, -2, -1, 0, 0},
                          Case{-1, 7, 500, 7, 500}, Case{-1, 9, 4, 4, 4}, Case{4, 2, 3, 2, 3}}) {
        ProbeTask task;
        if (c.size >= 0)
            task.Block = std::make_shared<osMemoryBlock>(c.size, true);
        task.SelStart = c.start;
        task.SelFinish = c.finish;
        // 77 lies beyond both block sizes used, so a setup that also clamped the cursor offset
        // would be noticed.
        task.CursorOffset = 77;
        task.setup();
        EXPECT_EQ(task.SelStart, c.wantStart) << c.start << " " << c.finish;
        EXPECT_EQ(task.SelFinish, c.wantFinish) << c.start << " " << c.finish;
        EXPECT_EQ(task.CursorOffset, 77);
    }
    ProbeTask empty;
    empty.SelectAll();
    EXPECT_EQ(empty.SelFinish, 0);
    EXPECT_TRUE(empty.NoSelection);
}

TEST(FileEditorTask, ARunStartsWorksOrRestoresAndFinishesAFailureIsReportedOnce) {
    struct Case {
        bool restore;
        bool fail;
        std::vector<std::string> controller;
        std::vector<std::string> task;
    };
    // Restore mode changes which method runs but not what the controller hears; a failure is
    // reported after the finish, not in place of it.
    for (const Case& c : {Case{false, false, {"start", "finish"}, {"do"}},
                          Case{true, false, {"start", "finish"}, {"restore"}},
                          Case{false, true, {"start", "finish", "exception 5 broken"}, {"do"}}}) {
        LoggingController controller;
        // A task that runs is held by a shared_ptr, because a controller may call shared_from_this
        // on it, as cVorlaneEditor does. The tasks on the stack are never run.
        auto task = std::make_shared<ProbeTask>();
        task->Controller = &controller;
        task->RestoreMode = c.restore;
        task->fail = c.fail;
        task->Run();
        ASSERT_TRUE(runToEnd(*task));
        EXPECT_EQ(controller.log, c.controller);
        EXPECT_EQ(task->log, c.task);
    }
}

TEST(FileEditorTask, FilterContinueFollowsTheStopRequestAndADisposedRunStillFinishes) {
    ProbeTask alone;
    // Without a controller there is nobody to ask for a stop, so the filter goes on.
    EXPECT_TRUE(alone.FilterContinue(nullptr, 0));
    LoggingController controller;
    alone.Controller = &controller;
    EXPECT_TRUE(alone.FilterContinue(nullptr, 0));
    controller.stop = true;
    EXPECT_FALSE(alone.FilterContinue(nullptr, 0));

    struct Disposing : cFileEditor_Task {
        void DoTask() override {
            Dispose();
            Universals::Yield();
        }
    };
    auto task = std::make_shared<Disposing>();
    LoggingController owner;
    task->Controller = &owner;
    task->Run();
    ASSERT_TRUE(runToEnd(*task));
    EXPECT_EQ(owner.log, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(TextDocumentTest, RecordSelectionTakesTheDocumentsSelection) {
    buffer().SetTextBlock(std::make_shared<osMemoryBlock>(20, true), 7, 12);
    ProbeTask task;
    task.record();
    // With no Editor there is no selection to read, and the start stays 0.
    EXPECT_EQ(task.SelStart, 0);
    task.Editor = document.get();
    task.record();
    EXPECT_EQ(task.SelStart, 7);
    EXPECT_EQ(task.SelFinish, 12);
    // The cursor offset comes from the start of the selection, 7, not from its finish, 12.
    EXPECT_EQ(task.CursorOffset, 7);
}

TEST_F(TextDocumentTest, ATasksModalDialogIsAnsweredOnTheMainFiberAndTheTaskGoesOn) {
    auto task = std::make_shared<ProbeTask>();
    task->ask = true;
    task->Controller = owner.get();
    task->Editor = document.get();
    // Queued before the post, so that it is waiting whenever the task gets to its question.
    dialogs.answers.push_back(1);
    ASSERT_TRUE(document->PostTask(task));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(task->answer, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].onMainFiber);
    EXPECT_EQ(dialogs.shown[0].message, "Go on?");
}
