// The application's one current find and replace setting: the filter that the Find commands run
// (an ad-hoc search, a regular-expression search or a library filter chosen by name), the recent
// find and replace strings of the dialog's two pages, and whether the filter came from the
// library. The set's filter is always its own copy, and every command hands the front editor
// window a fresh clone of it, so neither the library nor a running task shares the set's object.
#pragma once

#include "common/Result.h"

#include <memory>
#include <string>
#include <vector>

class cQNFilter;
class cQNFSearch;
class iSearchEditor;

class cSearchSet {
public:
    // A recent list drops its oldest entries down to this many before it adds a new one.
    static constexpr int32_t kMaxRecent = 25;

    bool GetIsFilterSearch() const { return IsFilterSearch; }
    bool GetIsReady() const { return Filter != nullptr; }
    // The set's own filter, not a copy; null when not ready.
    std::shared_ptr<cQNFilter> GetFilter() const { return Filter; }

    // The commands on the front editor window; each does nothing when the set is not ready or
    // there is no such window. The finds fail with the notice to show the user (UserStatus) when
    // the filter cannot search.
    Result<> FindNext();
    Result<> FindPrev();
    void Count();
    void Extract();
    void ReplaceAll();
    // Applies the filter to the selection; with findNext, waits for the window's task and then
    // finds the next match, answering as that find does.
    Result<> ReplaceSelection(bool findNext);
    // Applies the filter from the end of the selection to the end of the text.
    void ReplaceForward();

    // Stores a clone of the filter; null leaves the set unchanged.
    void SetFilter(const std::shared_ptr<cQNFilter>& filter, bool fromLibrary);
    // A clone of the library filter of that name; a name not in the library changes nothing.
    void SetFilter(const std::string& filterName);
    bool CanFilter() const;
    bool CanSearch() const;
    bool CanCount() const;
    bool CanExtract() const;
    // Turns the search into a new library filter through the filter editor; fails with the
    // notice to show when the library would not take it.
    Result<> FindToFilter();
    // A new ad-hoc search; a find text that ignores case is lowered through the case table.
    void SetupSearch(std::string find, const std::string& replace, bool caseSensitive,
                     bool wholeWord);
    // The notice telling the user which search functions the filter lacks; empty when it has
    // them all.
    std::string UserStatus() const;
    // Set a string of the current ad-hoc search, making one when the filter is another kind.
    void SetFind(const std::string& text);
    void SetReplace(const std::string& text);

    // The recent lists, oldest first: an empty text is ignored, a text already listed moves to
    // the end.
    void AddRecentFind(const std::string& text);
    void AddRecentReplace(const std::string& text);
    void AddRecentFindRegEx(const std::string& text);
    void AddRecentReplaceRegEx(const std::string& text);
    const std::vector<std::string>& GetRecentFinds() const { return RecentFinds; }
    const std::vector<std::string>& GetRecentReplaces() const { return RecentReplaces; }
    const std::vector<std::string>& GetRecentFindsRegEx() const { return RecentFindsRegEx; }
    const std::vector<std::string>& GetRecentReplacesRegEx() const { return RecentReplacesRegEx; }

protected:
    std::shared_ptr<cQNFilter> Filter;
    std::vector<std::string> RecentFinds;
    std::vector<std::string> RecentReplaces;
    std::vector<std::string> RecentFindsRegEx;
    std::vector<std::string> RecentReplacesRegEx;
    bool IsFilterSearch = false;

private:
    // The front editor window when the set is ready; null otherwise.
    iSearchEditor* readyEditor() const;
    // The filter as the ad-hoc search, which replaces it when it is another kind.
    cQNFSearch& adHocSearch();
    static void addRecent(std::vector<std::string>& list, const std::string& text);
};

namespace SearchSetGlobals {

// The application's search set, made empty on first use.
cSearchSet& SearchSet();
// Runs the find and replace dialog on the application's search set.
void UserSetupSearch();

} // namespace SearchSetGlobals
