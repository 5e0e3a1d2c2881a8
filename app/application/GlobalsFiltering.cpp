// String and clipboard filtering of Globals, and the filter commands handed to the front editor.
#include "ClipboardFunctions.h"
#include "Globals.h"
#include "Threads.h"
#include "Vorlane.h"
#include "cFilterManager.h"
#include "cProgressReporterStub.h"
#include "cQNFilter.h"
#include "iAppWindows.h"
#include "iEditorFilters.h"
#include "osMemoryBlock.h"

namespace {

// The text in a new buffer, as a string run starts with it.
std::unique_ptr<osMemoryBlock> bufferOf(const std::string& text) {
    auto buffer = std::make_unique<osMemoryBlock>(0, false);
    buffer->PutText(text, 0);
    return buffer;
}

} // namespace

namespace Globals {

bool FilterApplyString(const VariantList& filters, std::string& text,
                       iFilterController* controller) {
    auto buffer = bufferOf(text);
    if (!FilterApplyBuffer(filters, *buffer, controller))
        return false;
    text = buffer->GetText(0, buffer->GetSize());
    return true;
}

bool FilterApplyBuffer(const VariantList& filters, osMemoryBlock& text,
                       iFilterController* controller) {
    const FilterList resolved = FilterManager().GetFiltersByName(filters, true);
    if (resolved.empty())
        return false;
    FilterManager().AddRecentlyUsed(resolved);
    ApplyResolvedFilters(resolved, text, controller);
    return true;
}

void ApplyResolvedFilters(const FilterList& filters, osMemoryBlock& text,
                          iFilterController* controller) {
    cProgressReporterStub reporter;
    int32_t start = 0;
    int32_t finish = text.GetSize();
    int32_t cursorOffset = 0;
    for (const auto& filter : filters) {
        filter->SetController(controller);
        filter->Apply(text, start, finish, cursorOffset, reporter);
        Threads::Yield();
    }
}

int32_t FilterCountString(const VariantList& filters, const std::string& text) {
    const FilterList resolved = FilterManager().GetFiltersByName(filters, true);
    if (resolved.empty())
        return 0;
    auto buffer = bufferOf(text);
    cProgressReporterStub reporter;
    int32_t total = 0;
    for (const auto& filter : resolved) {
        if (filter->CanCount()) {
            int32_t start = 0;
            int32_t finish = buffer->GetSize();
            const int32_t count = filter->Count(*buffer, start, finish, reporter);
            if (count > 0)
                total += count;
        }
        Threads::Yield();
    }
    return total;
}

void FilterClipboard() {
    if (!UniversalsDesk::ClipboardHasText())
        return;
    iAppWindows* windows = App().GetWindows();
    if (!windows)
        return;
    const std::vector<std::string> names = windows->UserSelectFilter("", "", 1);
    if (names.empty())
        return;
    std::string text = ClipboardFunctions::GetClipboardText(false);
    if (text.empty())
        return;
    if (FilterApplyString(NamesToFilterList(names), text, nullptr))
        ClipboardFunctions::SetClipboardText(text, true);
}

namespace {

iEditorFilters* frontEditor() {
    iAppWindows* windows = App().GetWindows();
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
