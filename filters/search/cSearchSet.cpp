/*
 * Runs the search commands by cloning the current filter and passing the clone to the front
 * editor, which is looked up anew for each command. Filter is the state they share: null means not
 * ready, and readyEditor turns both that and a missing window into a null editor, so a command may
 * dereference Filter once it holds an editor. SetFilter replaces Filter with a clone, while
 * SetFind and SetReplace edit an ad-hoc search in place. Failures come back as messages for the
 * caller to show.
 */
#include "filters/search/cSearchSet.h"

#include "common/ArrayExt.h"
#include "common/Universals.h"
#include "filters/model/CaseMask.h"
#include "filters/model/iFilterLibrary.h"
#include "filters/search/cQNFSearch.h"
#include "filters/search/iSearchEditor.h"
#include "filters/search/iSearchServices.h"

iSearchEditor* cSearchSet::readyEditor() const {
    iSearchServices* host = SearchServices::Slot.Get();
    return Filter && host ? host->GetFrontEditor() : nullptr;
}

Result<> cSearchSet::FindNext() {
    // Checked before the editor is looked up, so the notice comes back even with no window open.
    // It is not empty here, because searching is one of the functions UserStatus counts.
    if (Filter && !Filter->CanSearch())
        return Failure{0, UserStatus()};
    if (iSearchEditor* editor = readyEditor())
        editor->FilterFindNext(Filter->Clone());
    return {};
}

Result<> cSearchSet::FindPrev() {
    if (Filter && !Filter->CanSearch())
        return Failure{0, UserStatus()};
    if (iSearchEditor* editor = readyEditor())
        editor->FilterFindPrevious(Filter->Clone());
    return {};
}

void cSearchSet::Count() {
    if (iSearchEditor* editor = readyEditor())
        editor->FilterCount({Filter->Clone()}, true);
}

void cSearchSet::Extract() {
    if (iSearchEditor* editor = readyEditor())
        editor->FilterExtract({Filter->Clone()}, true);
}

void cSearchSet::ReplaceAll() {
    if (iSearchEditor* editor = readyEditor())
        editor->FilterApply({Filter->Clone()}, true);
}

Result<> cSearchSet::ReplaceSelection(bool findNext) {
    iSearchEditor* editor = readyEditor();
    if (!editor || !editor->HasSelectedText())
        return {};
    editor->FilterApply({Filter->Clone()}, false);
    if (!findNext)
        return {};
    // The replacement may still be running in the window, so this yields until the window is idle.
    // FindNext then looks up the filter and the front editor afresh instead of relying on what was
    // current before the wait.
    while (editor->GetIsBusy())
        Universals::Yield();
    return FindNext();
}

void cSearchSet::ReplaceForward() {
    iSearchEditor* editor = readyEditor();
    if (!editor)
        return;
    // In a document window the selection is moved to run from its old end to the end of the text:
    // with 3 to 7 selected in 100 bytes, the filter gets 7 to 100. Other windows keep their
    // selection as it is.
    if (editor->IsDocumentWindow()) {
        int32_t start = 0;
        int32_t finish = 0;
        editor->GetTextSelection(start, finish);
        editor->SetTextSelection(finish, editor->GetTextByteSize(), false);
    }
    editor->FilterApply({Filter->Clone()}, false);
}

void cSearchSet::SetFilter(const std::shared_ptr<cQNFilter>& filter, bool fromLibrary) {
    // Cloned before either field is assigned, so a null filter, or a clone that comes back null,
    // leaves both as they were.
    auto copy = filter ? filter->Clone() : nullptr;
    if (!copy)
        return;
    Filter = std::move(copy);
    IsFilterSearch = fromLibrary;
}

void cSearchSet::SetFilter(const std::string& filterName) {
    iFilterLibrary* library = FilterLibrary::Slot.Get();
    if (auto filter = library ? library->GetFilterByName(filterName, true) : nullptr)
        SetFilter(filter, true);
}

// Without a filter this answers false, as do the three checks after it.
bool cSearchSet::CanFilter() const {
    return Filter && Filter->CanFilter();
}

bool cSearchSet::CanSearch() const {
    return Filter && Filter->CanSearch();
}

bool cSearchSet::CanCount() const {
    return Filter && Filter->CanCount();
}

bool cSearchSet::CanExtract() const {
    return Filter && Filter->CanExtract();
}

Result<> cSearchSet::FindToFilter() {
    if (!Filter || IsFilterSearch)
        return {};
    // An ad-hoc search goes to the library as its plain base kind; other filters keep the kind
    // their Clone gives.
    const auto search = std::dynamic_pointer_cast<cQNFSearch>(Filter);
    const auto made = search ? search->CloneAsSuper() : Filter->Clone();
    // When UserEdit answers false nothing is added, and that is not reported as a failure.
    if (!made || !made->UserEdit())
        return {};
    iFilterLibrary* library = FilterLibrary::Slot.Get();
    if (!library || !library->AddFilter(made))
        return Failure{0, "The search could not be converted to a filter due to an error trying "
                          "to add the new filter to the library."};
    return {};
}

void cSearchSet::SetupSearch(std::string find, const std::string& replace, bool caseSensitive,
                             bool wholeWord) {
    // The text is lowered before it is stored, so "Hello" is kept as "hello" when case is ignored.
    // SetFind applies the same rule to later texts.
    if (!caseSensitive)
        find = Globals::LowercaseFindText(find);
    auto search = std::make_shared<cQNFSearch>();
    search->SetFindString(std::move(find));
    search->SetReplaceString(replace);
    search->SetIsCaseSensitive(caseSensitive);
    search->SetWholeWord(wholeWord);
    SetFilter(search, false);
}

std::string cSearchSet::UserStatus() const {
    // CanFilter plays no part in the notice. One or two false answers give the partial notice,
    // three give the notice that nothing is supported.
    const bool answers[] = {CanCount(), CanExtract(), CanSearch()};
    const auto lacking = std::count(std::begin(answers), std::end(answers), false);
    if (lacking == 0)
        return {};
    if (lacking == std::ssize(answers))
        return "The selected filter does not support any search functions.";
    return "The selected filter does not support all search functions. Unavailable functions "
           "will be dimmed in the Search menu.";
}

// The reference is good only while Filter still holds this object, so use it before the filter is
// replaced.
cQNFSearch& cSearchSet::adHocSearch() {
    auto search = std::dynamic_pointer_cast<cQNFSearch>(Filter);
    if (!search) {
        search = std::make_shared<cQNFSearch>();
        Filter = search;
    }
    return *search;
}

void cSearchSet::SetFind(const std::string& text) {
    cQNFSearch& search = adHocSearch();
    // A search that ignores case matches against lowered text, so its find text is kept lowered.
    search.SetFindString(search.GetIsCaseSensitive() ? text : Globals::LowercaseFindText(text));
}

void cSearchSet::SetReplace(const std::string& text) {
    adHocSearch().SetReplaceString(text);
}

void cSearchSet::addRecent(std::vector<std::string>& list, const std::string& text) {
    if (!text.empty())
        ArrayExt::AppendRecent(list, text, kMaxRecent);
}

void cSearchSet::AddRecentFind(const std::string& text) {
    addRecent(RecentFinds, text);
}

void cSearchSet::AddRecentReplace(const std::string& text) {
    addRecent(RecentReplaces, text);
}

void cSearchSet::AddRecentFindRegEx(const std::string& text) {
    addRecent(RecentFindsRegEx, text);
}

void cSearchSet::AddRecentReplaceRegEx(const std::string& text) {
    addRecent(RecentReplacesRegEx, text);
}

namespace SearchSetGlobals {

cSearchSet& SearchSet() {
    static cSearchSet searchSet;
    return searchSet;
}

void UserSetupSearch() {
    // The dialog gets the live set by reference, not a copy. With no services installed nothing
    // happens.
    if (iSearchServices* host = SearchServices::Slot.Get())
        host->ShowSearchWindow(SearchSet());
}

} // namespace SearchSetGlobals
