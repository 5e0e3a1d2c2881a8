/*
 * Hands the search set's filter operations and selection requests to the front editor window and
 * opens the find and replace dialog over it. GetFrontEditor points the one front_ object at the
 * current front window, and each later call goes through its window_, which turns null when that
 * window is destroyed. The selection and text size calls additionally need the window to be a
 * cTextFileEditor.
 */
#include "ui/search/SearchWindowServices.h"

#include "filters/model/cQNFilter.h"
#include "ui/editor/document/EditorOrder.h"
#include "ui/editor/document/cTextFileEditor.h"
#include "ui/search/cSearchWindow.h"

namespace {

// Moves each pointer out of its own copy of the list, keeping the order.
VariantList filterValues(std::vector<std::shared_ptr<cQNFilter>> filters) {
    VariantList values;
    for (auto& filter : filters)
        values.emplace_back(std::move(filter));
    return values;
}

} // namespace

// The window takes its filters as Variants, so the pointer is wrapped here; with the window gone
// the call does nothing.
void FrontSearchEditor::FilterFindNext(std::shared_ptr<cQNFilter> filter) {
    if (window_)
        window_->FilterFindNext(Variant(std::move(filter)));
}

void FrontSearchEditor::FilterFindPrevious(std::shared_ptr<cQNFilter> filter) {
    if (window_)
        window_->FilterFindPrevious(Variant(std::move(filter)));
}

void FrontSearchEditor::FilterApply(std::vector<std::shared_ptr<cQNFilter>> filters,
                                    bool wholeText) {
    if (window_)
        window_->FilterApply(filterValues(std::move(filters)), wholeText);
}

void FrontSearchEditor::FilterCount(std::vector<std::shared_ptr<cQNFilter>> filters,
                                    bool wholeText) {
    if (window_)
        window_->FilterCount(filterValues(std::move(filters)), wholeText);
}

void FrontSearchEditor::FilterExtract(std::vector<std::shared_ptr<cQNFilter>> filters,
                                      bool wholeText) {
    if (window_)
        window_->FilterExtract(filterValues(std::move(filters)), wholeText);
}

bool FrontSearchEditor::HasSelectedText() {
    return window_ && window_->HasSelectedText();
}

bool FrontSearchEditor::GetIsBusy() {
    return window_ && window_->GetIsBusy();
}

// Casting null gives null, so this is false for a destroyed window as well as for another kind of
// editor.
bool FrontSearchEditor::IsDocumentWindow() {
    return qobject_cast<cTextFileEditor*>(window_.data()) != nullptr;
}

int32_t FrontSearchEditor::GetTextByteSize() {
    auto* document = qobject_cast<cTextFileEditor*>(window_.data());
    return document ? document->GetTextByteSize() : 0;
}

void FrontSearchEditor::GetTextSelection(int32_t& start, int32_t& finish) {
    // Set first, so the caller gets the empty selection 0, 0 when there is no document to ask.
    start = finish = 0;
    if (auto* document = qobject_cast<cTextFileEditor*>(window_.data()))
        document->GetTextSelection(start, finish);
}

void FrontSearchEditor::SetTextSelection(int32_t start, int32_t finish, bool scroll) {
    if (auto* document = qobject_cast<cTextFileEditor*>(window_.data()))
        document->SetTextSelection(start, finish, scroll);
}

// Returns the same object each time: a pointer kept from an earlier call acts on the newer window
// after the next one. The object belongs to this class and must not be deleted by the caller.
iSearchEditor* SearchWindowServices::GetFrontEditor() {
    cVorlaneEditor* window = Globals::GetFrontEditor();
    if (!window)
        return nullptr;
    front_.SetWindow(window);
    return &front_;
}

void SearchWindowServices::ShowSearchWindow(cSearchSet& searchSet) {
    // The dialog lives on the stack, so it is destroyed as soon as ShowModal has returned.
    cSearchWindow dialog(Globals::GetFrontEditor());
    dialog.ShowModal(searchSet);
}
