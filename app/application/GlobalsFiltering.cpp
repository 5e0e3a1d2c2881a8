// String and clipboard filtering of Globals, and the filter commands handed to the front editor.
#include "app/application/ApartRun.h"
#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "app/application/iEditorFilters.h"
#include "app/application/iWindowServices.h"
#include "common/ClipboardFunctions.h"
#include "common/Universals.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/FilterRun.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/model/cQNFilter.h"
#include "filters/model/iFilterLibrary.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"

namespace {

// The text in a new buffer, as a string run starts with it.
std::unique_ptr<osMemoryBlock> bufferOf(const std::string& text) {
    auto buffer = std::make_unique<osMemoryBlock>(0, false);
    buffer->PutText(text, 0);
    return buffer;
}

// What a run of the filters does, as the status lines name it.
std::string runOf(const FilterList& filters) {
    // Quotes each name and puts a comma between them: filters A and B give "A", "B" with the
    // quotes included. An empty list gives an empty text.
    std::string names;
    for (const auto& filter : filters)
        names += (names.empty() ? "\"" : ", \"") + filter->GetName() + "\"";
    return names;
}

// A run's failure or stop as the error its caller reports.
void raiseUnlessDone(const Result<FilterRun::Outcome>& result) {
    // Failure is looked at first, so Value is read for a run that has an outcome. Since a stop
    // leaves as an exception too, code after this call deals with completed runs.
    if (!result)
        raiseFailure(*result.Failure);
    if (result.Value == FilterRun::Outcome::Stopped)
        Universals::ThrowError(Globals::kRunStopped);
}

} // namespace

namespace Globals {

FilterList ResolveFilters(const VariantList& filters) {
    // Names are checked in a pass of their own before the lookup, so one filter that cannot be
    // built refuses the list before any clone is requested. Items that are not strings skip the
    // check.
    for (const Variant& item : filters)
        if (item.Is<std::string>())
            FilterLibrary::CheckBuilt(FilterManager(), item.Get<std::string>());
    return FilterManager().GetFiltersByName(filters, true);
}

bool FilterApplyString(const VariantList& filters, std::string& text,
                       iFilterController* controller) {
    // The run works on a copy, and text is assigned after it has succeeded. An exception from
    // FilterApplyBuffer passes by that assignment, which is what keeps the caller's string
    // unchanged.
    auto buffer = bufferOf(text);
    if (!FilterApplyBuffer(filters, *buffer, controller))
        return false;
    text = buffer->GetText(0, buffer->GetSize());
    return true;
}

bool FilterApplyBuffer(const VariantList& filters, osMemoryBlock& text,
                       iFilterController* controller) {
    const FilterList resolved = ResolveFilters(filters);
    if (resolved.empty())
        return false;
    // Recording comes before the run, so filters whose run then fails or is stopped are recorded
    // as well. ApplyResolvedFilters records nothing, which lets a caller run filters without
    // touching that list.
    FilterManager().AddRecentlyUsed(resolved);
    ApplyResolvedFilters(resolved, text, controller);
    return true;
}

void ApplyResolvedFilters(const FilterList& filters, osMemoryBlock& text,
                          iFilterController* controller) {
    // One body serves both ways of running: directly with the caller's controller, or through
    // ApartRun with the controller it supplies. The line break is taken from the text before the
    // first filter can change it.
    const auto apply = [&](iFilterController& runController) {
        cProgressReporterStub reporter;
        FilterRun run(filters, FilterRun::LineBreakOf(text), &runController, reporter);
        FilterRun::Range range = FilterRun::Whole(text);
        raiseUnlessDone(run.Apply(text, range));
    };
    if (controller)
        apply(*controller);
    else if (!ApartRun::Run(runOf(filters), apply))
        Universals::ThrowError(Globals::kRunStopped);
}

int32_t FilterCountString(const VariantList& filters, const std::string& text) {
    const FilterList resolved = ResolveFilters(filters);
    if (resolved.empty())
        return 0;
    auto buffer = bufferOf(text);
    // A negative total after the run is treated as a stop. Starting at -1 also covers a run that
    // ends before Count is reached, while 0 stays a valid count.
    int32_t total = -1;
    ApartRun::Run(runOf(resolved), [&](iFilterController& controller) {
        cProgressReporterStub reporter;
        FilterRun run(resolved, FilterRun::LineBreakOf(*buffer), &controller, reporter);
        total = run.Count(*buffer, FilterRun::Whole(*buffer));
    });
    if (total < 0)
        Universals::ThrowError(Globals::kRunStopped);
    return total;
}

// A stop is told from a failure by comparing the message with kRunStopped, so code that reports a
// stop has to raise exactly that text or the user sees a message box. Exceptions of other types
// pass through.
bool RunForUser(const std::function<void()>& road) {
    try {
        road();
        return true;
    } catch (const RuntimeException& e) {
        // A stop is what the user asked for: it needs no message.
        if (e.Message() != kRunStopped)
            App().ShowMessage(e.Message());
        return false;
    }
}

void FilterClipboard() {
    if (!UniversalsDesk::ClipboardHasText())
        return;
    iWindowServices* windows = App().GetWindows();
    if (!windows)
        return;
    const std::vector<std::string> names = windows->UserSelectFilter("", "", 1);
    if (names.empty())
        return;
    // Read after the dialog has closed, so the text filtered is the program's copy as it stands
    // then, not as it was when the command began.
    std::string text = ClipboardFunctions::GetClipboardText(false);
    if (text.empty())
        return;
    // RunForUser answers true even when no filter resolved, so found is needed to keep an
    // unfiltered text from being exported.
    bool found = false;
    if (RunForUser([&] { found = FilterApplyString(NamesToFilterList(names), text, nullptr); }) &&
        found)
        ClipboardFunctions::SetClipboardText(text, true);
}

namespace {

iEditorFilters* frontEditor() {
    iWindowServices* windows = App().GetWindows();
    return windows ? windows->GetFrontNonFloaterEditor() : nullptr;
}

} // namespace

void FilterApply(const VariantList& filters) {
    if (iEditorFilters* editor = frontEditor())
        editor->FilterApply(filters, false);
}

void FilterCount(const std::vector<std::string>& names) {
    if (iEditorFilters* editor = frontEditor())
        editor->FilterCount(NamesToFilterList(names), false);
}

void FilterExtract(const std::vector<std::string>& names) {
    if (iEditorFilters* editor = frontEditor())
        editor->FilterExtract(NamesToFilterList(names), false);
}

} // namespace Globals
