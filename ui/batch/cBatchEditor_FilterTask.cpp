#include "ui/batch/cBatchEditor_FilterTask.h"

#include "app/application/iBatchWindows.h"
#include "app/batchrun/BatchFileRun.h"
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "core/interfaces/iProgressReporter.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Threads.h"
#include "ui/batch/cBatchEditor.h"
#include "ui/editor/document/EditorFinders.h"
#include "ui/interfaces/iThreadController.h"

namespace {

// Tells the controller the thread finished on every way out, a kill's unwinding included.
class FinishNotice {
public:
    FinishNotice(iThreadController& controller, Thread& thread)
        : controller_(controller), thread_(thread) {}
    ~FinishNotice() { controller_.ThreadFinish(thread_); }
    FinishNotice(const FinishNotice&) = delete;
    FinishNotice& operator=(const FinishNotice&) = delete;

private:
    iThreadController& controller_;
    Thread& thread_;
};

} // namespace

bool cBatchEditor_FilterTask::FilterContinue(cQNFilter* filter, int32_t position) {
    return (!Controller || !Controller->ThreadGetStop(*this)) &&
           (!Request || Request->FilterContinue(filter, position));
}

iRunOutput* cBatchEditor_FilterTask::RunOutput() {
    return Request ? Request->RunOutput() : nullptr;
}

void cBatchEditor_FilterTask::Event_Run() {
    Controller->ThreadStart(*this);
    const FinishNotice finish(*Controller, *this);
    Reporter->ProgressSetup(int32_t(Files.size()) - 1, 0, "");
    BatchFileRun run(Filters, OpenEncoding, SaveEncoding);
    int32_t written = 0;
    int32_t unchanged = 0;
    std::vector<cBatchEditor::Skipped> skipped;
    std::vector<std::string> restored;
    for (size_t i = 0; i < Files.size(); ++i) {
        if (!FilterContinue(nullptr, 0))
            break;
        const std::filesystem::path& file = Files[i];
        if (Quiet && run.HasProcessed(file))
            continue;
        Reporter->ProgressStep(int32_t(i), "Processing File: " + file.filename().string());
        try {
            if (Globals::GetEditorWithFile(file))
                Universals::ThrowError(file.string() + ": it is open in a document window.");
            switch (run.ProcessFile(file, *this)) {
            case BatchFileRun::Outcome::Written:
                ++written;
                break;
            case BatchFileRun::Outcome::Unchanged:
                ++unchanged;
                break;
            case BatchFileRun::Outcome::Stopped:
                break;
            }
        } catch (const RuntimeException& e) {
            skipped.push_back({file, e.Message()});
            if (!Quiet)
                CommonDialogs::ErrorDialog(failureOf(e));
        }
        // The caller of a request hears of it too, where its printed texts go.
        for (std::string& message : run.TakeRestored()) {
            if (iRunOutput* output = RunOutput())
                output->Print(message);
            restored.push_back(std::move(message));
        }
        Threads::Yield();
    }
    Reporter->ProgressClear();
    if (Editor)
        Editor->SetRunSummary(written, unchanged, std::move(skipped), std::move(restored),
                              !FilterContinue(nullptr, 0));
}
