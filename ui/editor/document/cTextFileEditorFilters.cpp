// The document window's filter commands: apply, count, extract and find library filters (or
// filter objects) on the selection or the whole text, each as one task; and copying names.
#include "ui/editor/document/cTextFileEditor.h"

#include "app/application/Globals.h"
#include "common/ClipboardFunctions.h"
#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/Universals.h"
#include "filters/composite/cQNFExtractData.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Threads.h"
#include "ui/dialogs/cWrapSearch.h"
#include "ui/editor/document/BusyCommand.h"
#include "ui/editor/tasks/cFileEditor_CountFilterTask.h"
#include "ui/editor/tasks/cFileEditor_FilterTask.h"
#include "ui/editor/tasks/cFileEditor_SearchTask.h"

namespace {

// A filter task's range: the selection, or the whole text when asked for or when nothing is
// selected; the caret stays at the selection's start.
void setFilterRange(cFileEditor_Task& task, int32_t start, int32_t finish, bool wholeText) {
    task.CursorOffset = start;
    // An empty selection is a caret, and it widens the range to the whole text while CursorOffset
    // keeps its place: a caret at 1 in "abc" filters all three characters with CursorOffset 1,
    // whereas a selection from 3 to 7 gives exactly that range.
    if (wholeText || start == finish) {
        task.SelectAll();
    } else {
        task.SelStart = start;
        task.SelFinish = finish;
    }
}

// Clones of the filters to run; none, after saying so, when one of them cannot be built.
FilterList resolveFilters(const VariantList& filters) {
    try {
        return Globals::ResolveFilters(filters);
    } catch (const RuntimeException& e) {
        // The failure ends here as a message and an empty list, which the callers treat like a
        // list without usable filters, so no task is built.
        CommonDialogs::MsgDialog(e.Message());
        return {};
    }
}

} // namespace

void cTextFileEditor::FilterApply(const VariantList& filters, bool wholeText) {
    // The task is built inside the callback given to BusyCommand; a null result means there is
    // nothing to run.
    BusyCommand::Run(*this, [&] { return filterTask(filters, wholeText); });
}

// Shared by FilterApply and FilterExtract, so both record their filters as recently used, take the
// text block and compute the range in the same way.
std::shared_ptr<cFileEditor_Task> cTextFileEditor::filterTask(const VariantList& filters,
                                                              bool wholeText) {
    FilterList resolved = resolveFilters(filters);
    if (resolved.empty())
        return nullptr;
    // Must come before SetFilters, which moves the list away. The filters count as recently used
    // even if the run fails later.
    Globals::FilterManager().AddRecentlyUsed(resolved);
    int32_t start = 0;
    int32_t finish = 0;
    GetTextSelection(start, finish);
    auto task = newTask<cFileEditor_FilterTask>();
    task->Block = ExchangeTextBlock(nullptr);
    task->SetFilters(std::move(resolved));
    setFilterRange(*task, start, finish, wholeText);
    // Taken from the selection itself and not from the range: with wholeText and a selection from
    // 2 to 4 the task covers the whole text, yet HasSelection is true.
    task->HasSelection = start != finish;
    return task;
}

// Resolves the filters and picks the range as filterTask does, but neither records them as
// recently used nor exchanges the text block.
void cTextFileEditor::FilterCount(const VariantList& filters, bool wholeText) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        FilterList resolved = resolveFilters(filters);
        if (resolved.empty())
            return nullptr;
        int32_t start = 0;
        int32_t finish = 0;
        GetTextSelection(start, finish);
        auto task = newTask<cFileEditor_CountFilterTask>();
        task->SetFilters(std::move(resolved));
        setFilterRange(*task, start, finish, wholeText);
        return task;
    });
}

void cTextFileEditor::FilterExtract(const VariantList& filters, bool wholeText) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        auto extraction = cFilterManager::PrepareExtractionFilter(filters);
        if (!extraction)
            return nullptr;
        // The pieces are put on lines of the document's own kind, not mixed with CR.
        extraction->SetAfterText(GetTextLineBreak());
        // Handing the prepared filter over as an object makes the whole extraction one ordinary
        // filter run, and so one history point. With CR LF as the line break, "one two" split into
        // words becomes "one", CR LF, "two", CR LF.
        return filterTask({Variant(std::shared_ptr<cQNFilter>(std::move(extraction)))}, wholeText);
    });
}

void cTextFileEditor::FilterFind(const Variant& filter, bool previous) {
    BusyCommand::Run(*this, [&]() -> CommandTask {
        std::shared_ptr<cQNFilter> searched;
        // A string is a library name and must resolve to exactly one filter. An object is searched
        // with as it is, without passing through resolveFilters.
        if (filter.IsString()) {
            const FilterList found = resolveFilters(VariantList{filter});
            if (found.size() == 1)
                searched = found.front();
        } else {
            searched = filter.ObjectAs<cQNFilter>();
        }
        if (!searched)
            return nullptr;
        int32_t start = 0;
        int32_t finish = 0;
        GetTextSelection(start, finish);
        auto task = newTask<cFileEditor_SearchTask>();
        task->SetFilter(std::move(searched));
        task->FindPrevious = previous;
        task->CursorOffset = start;
        // A forward search starts at the end of the selection, so a match that is already selected
        // is not found again: with 9 to 12 selected the range begins at 12.
        if (!previous) {
            task->SelStart = finish;
            // Nothing lies before a caret at 0, so a backward search from there takes the whole
            // text at once instead of an empty range.
            task->SelFinish = GetTextByteSize();
        } else if (start == 0 && finish == 0) {
            task->SelStart = 0;
            task->SelFinish = GetTextByteSize();
        } else {
            // A backward search ends where the selection starts: with 1 to 3 selected only the
            // first byte is searched, too little for a match of two letters.
            task->SelStart = 0;
            task->SelFinish = start;
        }
        return task;
    });
}

bool cTextFileEditor::AskToWrapSearch(const std::string& question) {
    // The dialog runs on the main fiber, whichever fiber the question comes from, and its result
    // is handed back to the caller. Only 1 counts as yes, so leaving the dialog with Escape does
    // not wrap.
    return Threads::RunOnMainFiber([&] {
        cWrapSearch dialog(this);
        return dialog.ShowModal(QtText::fromUtf8(question)) == 1;
    });
}

void cTextFileEditor::CopyNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t index = 0; index < names.size(); ++index) {
        if (index > 0)
            text += ", ";
        text += names[index];
        // Lets other work run between names. The list is held by reference, so it must stay alive
        // and unchanged until the loop ends.
        Universals::Yield();
    }
    // An empty list still reaches this call and replaces the clipboard's text with an empty one.
    ClipboardFunctions::SetClipboardText(text, true);
}
