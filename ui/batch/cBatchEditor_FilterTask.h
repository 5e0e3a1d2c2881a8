// The filter thread of a batch window: it has the run over the listed files filter them,
// several at once where the filters allow it, asking the window (and the request of a temporary
// batch) whether to stop. It shows the file the run waits for as the current step, refuses a
// file open in a document window and counts the files written, unchanged and skipped. A file
// that cannot be processed safely is recorded with its reason and, outside a temporary batch,
// shown in an error box of its own; the run goes on with the next file. However the thread ends
// (a stop, an error, the program killing its threads), the window hears that it finished.
#pragma once

#include "app/batchrun/BatchFileRun.h"
#include "core/interfaces/iFilterController.h"
#include "core/text/encodings/TextEncoding.h"
#include "library/cFilterManager.h"
#include "platform/threads/Thread.h"
#include "ui/batch/cBatchEditor.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class iBatchRequest;
class iProgressReporter;
class iThreadController;

class cBatchEditor_FilterTask : public Thread,
                                public iFilterController,
                                public BatchFileRun::Watcher {
public:
    iThreadController* Controller = nullptr;
    cBatchEditor* Editor = nullptr;
    iProgressReporter* Reporter = nullptr;
    std::vector<std::filesystem::path> Files;
    FilterList Filters;
    TextEncoding OpenEncoding;
    TextEncoding SaveEncoding;
    // A temporary batch: no box during the run, and a file named again under another name is
    // passed over silently, as on the command line; the window shows one summary at its end.
    bool Quiet = false;
    // Another program's request, whose stop stops the run as the window's own does, and which
    // takes what the run's scripts print.
    std::shared_ptr<iBatchRequest> Request;

    bool FilterContinue(cQNFilter* filter, int32_t position) override;
    iRunOutput* RunOutput() override;

    void FileAdmit(const std::filesystem::path& file) override;
    // A file another run holds is refused at once: the window never waits for another run.
    void FileHeld(const std::filesystem::path& file) override;
    void FileBegin(size_t index) override;
    void FileDone(size_t index, BatchFileRun::Outcome outcome) override;
    void FileSkipped(size_t index, const RuntimeException& reason, bool repeat) override;

protected:
    void Event_Run() override;

private:
    int32_t written_ = 0;
    int32_t unchanged_ = 0;
    std::vector<cBatchEditor::Skipped> skipped_;
};
