#include "app/application/FilterRequest.h"

#include "app/application/Globals.h"
#include "app/application/iBatchServices.h"
#include "app/batchrun/BatchFileRun.h"
#include "common/CommonDialogs.h"
#include "common/Universals.h"
#include "filters/model/FilterStopSwitch.h"
#include "filters/model/iFilterLibrary.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Thread.h"
#include "platform/threads/Threads.h"

#include <optional>
#include <stdexcept>

namespace FilterRequest {

namespace {

// The names given, without the empty ones.
std::vector<std::string> givenNames(const std::vector<std::string>& names) {
    std::vector<std::string> given;
    for (const std::string& name : names)
        if (!name.empty())
            given.push_back(name);
    return given;
}

// The names given, empty ones left out; raises the error for no name, one the library lacks or
// one it read but cannot build.
std::vector<std::string> availableFilterNames(const std::vector<std::string>& names) {
    const std::vector<std::string> filterNames = givenNames(names);
    if (filterNames.empty())
        Universals::ThrowError("No filter was named.");
    cFilterManager& library = Globals::FilterManager();
    for (const std::string& name : filterNames) {
        if (!library.IsFilterAvailable(name))
            Universals::ThrowError("There is no filter named \"" + name + "\" in the library.");
        FilterLibrary::CheckBuilt(library, name);
    }
    return filterNames;
}

// Filters the files in place, several at once where the filters allow it, going on past a file
// that fails; raises at the end, naming each such file with its reason, one a line, in the order
// given. A file named again, under any of its names, is filtered once. A stop leaves the file
// under way and the later ones as they were.
void filterFiles(const std::vector<std::string>& filterNames,
                 const std::vector<std::filesystem::path>& files, iFilterController& controller) {
    // The files' new contents replace them a group at a time, flushed together.
    BatchFileRun run(Globals::FilterManager().GetFiltersByName(filterNames, true),
                     Globals::GetOpenFileEncoding(), Globals::GetSaveFileEncoding(),
                     ReplacementFile::Batch::Commits::Deferred);
    BatchFileRun::Report result = run.ProcessFiles(files, controller);
    // Told before the failures: the restoring came first.
    for (const std::string& restored : result.Restored) {
        if (iRunOutput* output = controller.RunOutput())
            output->Print(restored);
        else
            CommonDialogs::ShowNotice(restored);
    }
    if (result.Stopped)
        result.Failures[*result.Stopped] =
            files[*result.Stopped].string() + ": " + Globals::kRunStopped;
    std::string report;
    for (const std::string& failure : result.Failures)
        if (!failure.empty())
            report += (report.empty() ? "" : "\n") + failure;
    if (!report.empty())
        Universals::ThrowError(report);
}

// The request's side of a temporary batch window: its thread waits, suspended, until the
// window's run has ended. The run goes on while the request's controller says so and the
// request still waits for it.
class WaitingRequest : public iBatchRequest {
public:
    WaitingRequest(iFilterController& controller, Thread& waiter)
        : controller_(&controller), waiter_(waiter.weak_from_this()) {}

    bool FilterContinue(cQNFilter* filter, int32_t position) override {
        return controller_ && controller_->FilterContinue(filter, position);
    }
    iRunOutput* RunOutput() override { return controller_ ? controller_->RunOutput() : nullptr; }
    void Ended(const std::string& failures) override {
        failures_ = failures;
        if (const auto waiter = waiter_.lock())
            waiter->Resume();
    }

    // The run's failures, once it has ended.
    std::string Wait() {
        // However the wait ends (the thread killed too), the run no longer has its request.
        struct Leave {
            WaitingRequest& request;
            ~Leave() { request.controller_ = nullptr; }
        } leave{*this};
        while (!failures_)
            Threads::Current()->Suspend();
        return *failures_;
    }

private:
    iFilterController* controller_;
    std::weak_ptr<Thread> waiter_;
    std::optional<std::string> failures_;
};

// Hands the files to a temporary batch window and waits for its run; raises its failures.
void filterInBatchWindow(iBatchServices& batchWindows, const std::vector<std::string>& filterNames,
                         const std::vector<std::filesystem::path>& files,
                         iFilterController& controller) {
    Thread* waiter = Threads::Current();
    if (!waiter)
        throw std::logic_error("A request waits for a batch window only on a thread of its own.");
    const auto request = std::make_shared<WaitingRequest>(controller, *waiter);
    batchWindows.FilterDocuments(filterNames, files, request);
    if (const std::string failures = request->Wait(); !failures.empty())
        Universals::ThrowError(failures);
}

} // namespace

std::vector<Item> Run(const std::vector<std::string>& names, std::vector<Item> items,
                      iBatchServices* batchWindows, iFilterController* controller) {
    const std::vector<std::string> filterNames = availableFilterNames(names);
    FilterStopSwitch own;
    if (!controller)
        controller = &own;
    std::vector<std::filesystem::path> files;
    for (const Item& item : items)
        if (item.IsFile)
            files.emplace_back(item.Value);

    const VariantList filters = Globals::NamesToFilterList(filterNames);
    for (Item& item : items)
        if (!item.IsFile)
            Globals::FilterApplyString(filters, item.Value, controller);
    // A request of strings alone sets up no file run: no copies of the filters, no encodings.
    if (files.empty())
        return items;
    if (batchWindows)
        filterInBatchWindow(*batchWindows, filterNames, files, *controller);
    else
        filterFiles(filterNames, files, *controller);
    return items;
}

void Prepare(const std::vector<std::string>& names) {
    availableFilterNames(names);
}

void RunOnText(const std::vector<std::string>& names, osMemoryBlock& text,
               iFilterController* controller) {
    // A request's run stays on the caller's fiber, as a file run does.
    FilterStopSwitch own;
    Globals::FilterApplyBuffer(Globals::NamesToFilterList(availableFilterNames(names)), text,
                               controller ? controller : &own);
}

} // namespace FilterRequest
