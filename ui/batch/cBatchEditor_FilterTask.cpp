/*
 * Runs the filters over a batch window's files on a thread of its own. Event_Run announces the
 * start, hands the files to BatchFileRun with the task itself as watcher, and gives the window the
 * result. The watcher methods refuse a file by throwing, report progress and fill written_,
 * unchanged_ and skipped_, which the closing summary takes over.
 */
#include "ui/batch/cBatchEditor_FilterTask.h"

#include "app/application/iBatchServices.h"
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/text/streams/FileClaim.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/interfaces/iThreadController.h"

namespace {

// Tells the controller the thread finished on every way out, a kill's unwinding included.
class FinishNotice {
public:
    FinishNotice(iThreadController& controller, Thread& thread)
        : controller_(controller), thread_(thread) {}
    ~FinishNotice() { controller_.ThreadFinish(thread_); }
    // A copy would announce the same finish a second time.
    FinishNotice(const FinishNotice&) = delete;
    FinishNotice& operator=(const FinishNotice&) = delete;

private:
    iThreadController& controller_;
    Thread& thread_;
};

} // namespace

// A missing Controller or Request has no say. Either one can stop the run, and once the window
// asks for a stop the request is not consulted.
bool cBatchEditor_FilterTask::FilterContinue(cQNFilter* filter, int32_t position) {
    return (!Controller || !Controller->ThreadGetStop(*this)) &&
           (!Request || Request->FilterContinue(filter, position));
}

iRunOutput* cBatchEditor_FilterTask::RunOutput() {
    return Request ? Request->RunOutput() : nullptr;
}

void cBatchEditor_FilterTask::FileAdmit(const std::filesystem::path& file) {
    if (Globals::GetEditorWithFile(file))
        Universals::ThrowError(file.string() + ": it is open in a document window.");
}

void cBatchEditor_FilterTask::FileHeld(const std::filesystem::path& file) {
    Universals::ThrowError(FileClaim::HeldMessage(file));
}

void cBatchEditor_FilterTask::FileBegin(size_t index) {
    Reporter->ProgressStep(int32_t(index), "Processing File: " + Files[index].filename().string());
}

void cBatchEditor_FilterTask::FileDone(size_t, BatchFileRun::Outcome outcome) {
    ++(outcome == BatchFileRun::Outcome::Written ? written_ : unchanged_);
}

void cBatchEditor_FilterTask::FileSkipped(size_t index, const RuntimeException& reason,
                                          bool repeat) {
    // A temporary batch passes over a file named again under another name, as the command line.
    if (repeat && Quiet)
        return;
    // A quiet run records the file too, so the summary can name it although no box appeared.
    skipped_.push_back({Files[index], reason.Message()});
    if (!Quiet)
        CommonDialogs::ErrorDialog(failureOf(reason));
}

void cBatchEditor_FilterTask::Event_Run() {
    Controller->ThreadStart(*this);
    // Made after ThreadStart, so a finish follows only a start, and before the run and its report,
    // so it is destroyed after them and the finish comes after the summary.
    const FinishNotice finish(*Controller, *this);
    // FileBegin reports zero-based indexes, so five files run from step 0 to step 4.
    Reporter->ProgressSetup(int32_t(Files.size()) - 1, 0, "");
    BatchFileRun run(Filters, OpenEncoding, SaveEncoding);
    BatchFileRun::Report report =
        run.ProcessFiles(Files, *this, BatchFileRun::DefaultWorkers(), this);
    // The caller of a request hears of the files restored too, where its printed texts go.
    if (iRunOutput* output = RunOutput())
        for (const std::string& message : report.Restored)
            output->Print(message);
    Reporter->ProgressClear();
    if (Editor)
        Editor->SetRunSummary(written_, unchanged_, std::move(skipped_), std::move(report.Restored),
                              !FilterContinue(nullptr, 0));
}
