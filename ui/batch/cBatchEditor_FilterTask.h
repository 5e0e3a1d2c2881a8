// The filter thread of a batch window: for each listed file in turn it asks the window (and the
// request of a temporary batch) whether to stop, shows the file as the current step and has the
// per-file run filter it whole and replace it, or leave it as it was. A file that cannot be
// processed safely is recorded with its reason and, outside a temporary batch, shown in an error
// box of its own; the run goes on with the next file. However the thread ends (a stop, an error,
// the program killing its threads), the window hears that it finished.
#pragma once

#include "core/interfaces/iFilterController.h"
#include "core/text/encodings/TextEncoding.h"
#include "library/cFilterManager.h"
#include "platform/threads/Thread.h"

#include <filesystem>
#include <memory>
#include <vector>

class cBatchEditor;
class iBatchRequest;
class iProgressReporter;
class iThreadController;

class cBatchEditor_FilterTask : public Thread, public iFilterController {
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

protected:
    void Event_Run() override;
};
