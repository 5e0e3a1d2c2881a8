// The dialog's run on the search set: the pages filled from the set's search, the visible page's
// search checked and stored, and the command of the button run once the dialog has closed.
#include "ui/search/cSearchWindow.h"

#include "common/CommonDialogs.h"
#include "common/QtText.h"
#include "common/StringExt.h"
#include "common/Utf8Text.h"
#include "filters/composite/regex/cQNFRegularExpression.h"
#include "filters/model/CaseMask.h"
#include "filters/search/cQNFSearch.h"
#include "filters/search/cSearchSet.h"
#include "library/cFilterManager.h"
#include "ui/controls/cSymbolEditField.h"
#include "ui/library/LibraryViews.h"
#include "ui/library/cCategoryPopupMenu.h"
#include "ui/library/cFilterListBox.h"
#include "ui/lists/ListBoxExt.h"

#include <QCheckBox>
#include <QTabWidget>

#include <memory>
#include <optional>

namespace {

// The values are the tab indexes that follow from the order of the addTab calls in
// _CreateControls0.
enum Page { kSimpleSearch = 0, kRegularExpression = 1, kFilterSearch = 2 };

const char* const kNoFindText = "You must enter a Find string before you can search.";
const char* const kNoFilter =
    "You must select a filter before you can perform a filter based search.";
// ^0 takes the compiler's message and ^1 the character position, in the order compileError hands
// them to MergeData.
const char* const kNoPattern =
    "The regular expression could not be compiled: ^0 (at character ^1).";

std::string realText(const cSymbolEditField* field) {
    return QtText::toUtf8(field->GetText());
}

QString shown(const std::string& text) {
    return QtText::fromUtf8(text);
}

// The 1-based character of the typed pattern at a byte offset of the pattern as compiled, in
// which every NUL stands as the four characters of its escape.
int32_t characterAt(const std::string& typed, int32_t compiledOffset) {
    // Walks both counts side by side until the offset is reached. For the pattern éa( with an
    // error at byte 3, é brings the bytes to 2 and a to 3, so the answer is character 3. A NUL
    // followed by a fault at offset 4 gives character 2. An offset beyond the end gives the place
    // after the last character.
    int32_t compiled = 0;
    int32_t character = 1;
    for (const std::string_view c : Utf8Text::Split(typed)) {
        if (compiled >= compiledOffset)
            break;
        compiled += c == std::string_view("\0", 1) ? 4 : int32_t(c.size());
        ++character;
    }
    return character;
}

// Why the pattern does not compile; none when it does.
std::optional<std::string> compileError(const std::string& pattern) {
    cQNFRegularExpression probe;
    probe.SetFindString(pattern);
    // Setting the find string is enough to fill the error members. Either a code or a message
    // counts as a failure.
    if (probe.ErrorCode == 0 && probe.ErrorMsg.empty())
        return std::nullopt;
    return StringExt::MergeData(
        kNoPattern, {probe.ErrorMsg, std::to_string(characterAt(pattern, probe.ErrorOffset))});
}

} // namespace

void cSearchWindow::ShowModal(cSearchSet& searchSet) {
    // The pointer is kept for the recent-text menus and for the steps after the run, so the set
    // has to outlive the dialog's use.
    SearchSet = &searchSet;
    MapToEditor();
    cSymbolEditField* first = nullptr;
    if (tabSearchPanel_->currentIndex() == kSimpleSearch)
        first = find_;
    else if (tabSearchPanel_->currentIndex() == kRegularExpression)
        first = findRegEx_;
    // On a text page the find text starts selected, so typing replaces it. The filter page leaves
    // the focus as it is.
    if (first) {
        first->setFocus();
        first->SelectAll();
    }
    ckwDialog::ShowModal();
    if (Response == 0) {
        closeWindow();
        return;
    }
    // The controls are read and the set's status shown while the window is still open; the command
    // waits until it is closed.
    MapToObject();
    CommonDialogs::ShowNotice(SearchSet->UserStatus());
    closeWindow();
    runCommand();
}

// Ends what _CreateControls1 opened. As nothing here opens the two controls again, a further
// search needs a new dialog.
void cSearchWindow::closeWindow() {
    filterCategory_->Event_Close();
    filterList_->Event_Close();
    close();
}

void cSearchWindow::runCommand() {
    // The response codes are those set by the pb_ handlers. Each command is run only if the set
    // allows it at this moment, so a stored search may remain without being run. The two find
    // commands report through a notice; the other three show none here.
    cSearchSet& set = *SearchSet;
    if (!set.GetIsReady())
        return;
    switch (Response) {
    case 2:
        if (set.CanSearch())
            CommonDialogs::ShowNotice(set.FindNext().Message());
        break;
    case 3:
        if (set.CanSearch())
            CommonDialogs::ShowNotice(set.FindPrev().Message());
        break;
    case 4:
        if (set.CanSearch())
            set.ReplaceAll();
        break;
    case 5:
        if (set.CanCount())
            set.Count();
        break;
    case 6:
        if (set.CanExtract())
            set.Extract();
        break;
    default:
        break; // Enter Find only stores
    }
}

void cSearchWindow::MapToEditor() {
    const std::shared_ptr<cQNFilter> filter = SearchSet->GetFilter();
    // With no filter in the set the pages keep the values given at construction.
    if (!filter)
        return;
    // A cQNFSearch goes to the first page whatever GetIsFilterSearch says; the flag is consulted
    // for regular expressions.
    if (const auto search = std::dynamic_pointer_cast<cQNFSearch>(filter)) {
        tabSearchPanel_->setCurrentIndex(kSimpleSearch);
        find_->SetText(shown(search->GetFindString()));
        replace_->SetText(shown(search->GetReplaceString()));
        isCaseSensitive_->setChecked(search->GetIsCaseSensitive());
        wholeWord_->setChecked(search->GetWholeWord());
        return;
    }
    const auto regEx = std::dynamic_pointer_cast<cQNFRegularExpression>(filter);
    // A regular expression that was picked as a library filter belongs on the filter page, so the
    // type alone does not decide.
    if (regEx && !SearchSet->GetIsFilterSearch()) {
        tabSearchPanel_->setCurrentIndex(kRegularExpression);
        findRegEx_->SetText(shown(regEx->GetFindString()));
        replaceRegEx_->SetText(shown(regEx->GetReplaceString()));
        regExSimple_->setChecked(regEx->GetSimpleReplace());
        return;
    }
    tabSearchPanel_->setCurrentIndex(kFilterSearch);
    // The category comes first because the list shows the filters of one category, and the name is
    // then selected among them.
    filterCategory_->SelectCategory(shown(filter->GetCategory()));
    ListBoxExt::SetSelected(*filterList_, shown(filter->GetName()));
}

void cSearchWindow::MapToObject() {
    switch (tabSearchPanel_->currentIndex()) {
    case kSimpleSearch:
        storeSimpleSearch();
        break;
    case kRegularExpression:
        storeRegularExpression();
        break;
    default:
        storeFilterSearch();
        break;
    }
}

void cSearchWindow::storeSimpleSearch() {
    const bool caseSensitive = isCaseSensitive_->isChecked();
    std::string findText = realText(find_);
    // When case is ignored, the converted text goes into both the search and the recent list, so
    // the next opening shows that form and not the one typed. The replacement stays as typed.
    if (!caseSensitive)
        findText = Globals::LowercaseFindText(findText);
    const std::string replaceText = realText(replace_);
    auto search = std::make_shared<cQNFSearch>();
    search->SetFindString(findText);
    search->SetReplaceString(replaceText);
    search->SetIsCaseSensitive(caseSensitive);
    search->SetWholeWord(wholeWord_->isChecked());
    search->CreateName();
    SearchSet->AddRecentFind(findText);
    SearchSet->AddRecentReplace(replaceText);
    SearchSet->SetFilter(search, false);
}

void cSearchWindow::storeRegularExpression() {
    const std::string findText = realText(findRegEx_);
    const std::string replaceText = realText(replaceRegEx_);
    // Every store builds a new object, so the filter the set held before is replaced and not
    // altered.
    auto regEx = std::make_shared<cQNFRegularExpression>();
    regEx->SetCategory("Misc");
    regEx->SetName("RegEx Search");
    regEx->SetFindString(findText);
    regEx->SetReplaceString(replaceText);
    regEx->SetSimpleReplace(regExSimple_->isChecked());
    SearchSet->AddRecentFindRegEx(findText);
    SearchSet->AddRecentReplaceRegEx(replaceText);
    SearchSet->SetFilter(regEx, false);
}

// Branches on the page just as MapToObject does, with the filter page as the default in both, so
// the search checked is the one that gets stored.
bool cSearchWindow::VerifyInput() {
    switch (tabSearchPanel_->currentIndex()) {
    case kSimpleSearch:
        return verifySimpleSearch();
    case kRegularExpression:
        return verifyRegularExpression();
    default:
        return verifyFilterSearch();
    }
}

bool cSearchWindow::verifySimpleSearch() {
    // Only a field without any character is refused; a single space is a valid find text.
    if (!find_->Text().isEmpty())
        return true;
    CommonDialogs::MsgDialog(kNoFindText);
    return false;
}

bool cSearchWindow::verifyRegularExpression() {
    if (findRegEx_->Text().isEmpty()) {
        CommonDialogs::MsgDialog(kNoFindText);
        return false;
    }
    // The text compiled here is read the same way as in storeRegularExpression, so the check
    // covers the pattern to be stored.
    if (const auto error = compileError(realText(findRegEx_))) {
        CommonDialogs::MsgDialog(*error);
        return false;
    }
    return true;
}

std::string cSearchWindow::selectedFilterName() const {
    return QtText::toUtf8(ListBoxExt::GetSelectedItem(*filterList_));
}

void cSearchWindow::storeFilterSearch() {
    const std::string name = selectedFilterName();
    cFilterManager* library = LibraryViews::Manager();
    // Without a selected name or a library the set keeps its filter. The true passed last goes
    // with a filter search; the other two pages pass false.
    if (!name.empty() && library)
        SearchSet->SetFilter(library->GetFilterByName(name, true), true);
}

bool cSearchWindow::verifyFilterSearch() {
    // A name the library no longer holds is no choice.
    const std::string name = selectedFilterName();
    cFilterManager* library = LibraryViews::Manager();
    // The order matters: the library pointer is tested before the lookup uses it, and all three
    // failures end in the same message.
    if (!name.empty() && library && library->GetFilterByName(name, false))
        return true;
    CommonDialogs::MsgDialog(kNoFilter);
    return false;
}
