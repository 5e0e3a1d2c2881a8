/*
 * Exercises the search set against three fakes: an editor that records the filters it is handed,
 * services that name the front window, and a library of one filter. The services and library fakes
 * install themselves in global slots when constructed and reset them when destroyed, so each has
 * to stay alive during the calls that depend on it. The tests then compare the recorded clones and
 * the returned messages with the set's own state.
 */
#include "filters/model/iFilterLibrary.h"
#include "filters/search/cQNFSearch.h"
#include "filters/search/cSearchSet.h"
#include "filters/search/iSearchEditor.h"
#include "filters/search/iSearchServices.h"
#include "filters/text/TextFilterTypes.h"
#include "platform/testing/ScriptedDialogs.h"

#include "common/CaseFold.h"

#include <gtest/gtest.h>

namespace {

using Filters = std::vector<std::shared_ptr<cQNFilter>>;

// The front window: records what it was handed.
class FakeEditor : public iSearchEditor {
public:
    void FilterFindNext(std::shared_ptr<cQNFilter> filter) override { found.push_back(filter); }
    void FilterFindPrevious(std::shared_ptr<cQNFilter> filter) override {
        foundBack.push_back(filter);
    }
    void FilterApply(Filters filters, bool wholeText) override {
        applied.push_back({filters, wholeText});
    }
    void FilterCount(Filters filters, bool wholeText) override {
        counted.push_back({filters, wholeText});
    }
    void FilterExtract(Filters filters, bool wholeText) override {
        extracted.push_back({filters, wholeText});
    }
    // Equal ends mean there is no selection, which is how a new fake starts, with both at 0.
    bool HasSelectedText() override { return selectionStart != selectionFinish; }
    // Never busy, so the wait in ReplaceSelection ends at once; a constant true would keep it
    // looping.
    bool GetIsBusy() override { return false; }
    bool IsDocumentWindow() override { return true; }
    // A fixed length, which ReplaceForward takes as the new end of the selection.
    int32_t GetTextByteSize() override { return 100; }
    void GetTextSelection(int32_t& start, int32_t& finish) override {
        start = selectionStart;
        finish = selectionFinish;
    }
    void SetTextSelection(int32_t start, int32_t finish, bool) override {
        selectionStart = start;
        selectionFinish = finish;
    }

    Filters found, foundBack;
    // The flag kept with each call is wholeText: true for the whole text, false for the selection
    // only.
    std::vector<std::pair<Filters, bool>> applied, counted, extracted;
    int32_t selectionStart = 0;
    int32_t selectionFinish = 0;
};

class FakeSearchServices : public iSearchServices {
public:
    // From here on readyEditor finds this object. Until a test sets front, it behaves like an
    // application with no window open.
    FakeSearchServices() { SearchServices::Slot.Install(this); }
    ~FakeSearchServices() override { SearchServices::Slot.Reset(); }
    iSearchEditor* GetFrontEditor() override { return front; }
    void ShowSearchWindow(cSearchSet& set) override { shownOn = &set; }
    iSearchEditor* front = nullptr;
    cSearchSet* shownOn = nullptr;
};

class OneFilterLibrary : public iFilterLibrary {
public:
    OneFilterLibrary() { FilterLibrary::Slot.Install(this); }
    ~OneFilterLibrary() override { FilterLibrary::Slot.Reset(); }
    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) override {
        // Names are compared without regard to case, so "lib" finds a filter named "Lib".
        if (!CaseFold::Equal(name, filter->GetName()))
            return nullptr;
        return clone ? filter->Clone() : filter;
    }
    std::string GetBuildProblem(const std::string&) override { return {}; }
    // Refuses every filter, so a FindToFilter that got as far as the library would answer with a
    // failure message.
    bool AddFilter(std::shared_ptr<cQNFilter>) override { return false; }
    std::shared_ptr<cQNFilter> filter = std::make_shared<cQNFReplaceText>();
};

} // namespace

TEST(cSearchSet, AFreshSetIsNotReadyAndDoesNothing) {
    FakeSearchServices host;
    FakeEditor editor;
    host.front = &editor;
    cSearchSet set;
    EXPECT_FALSE(set.GetIsReady());
    EXPECT_FALSE(set.CanSearch() || set.CanCount() || set.CanExtract() || set.CanFilter());
    // A result without a failure reads as an empty message, so a set with no filter counts as
    // having nothing to do, not as an error.
    EXPECT_EQ(set.FindNext().Message(), "");
    EXPECT_EQ(set.FindPrev().Message(), "");
    set.Count();
    set.Extract();
    set.ReplaceAll();
    set.ReplaceForward();
    EXPECT_EQ(set.ReplaceSelection(true).Message(), "");
    EXPECT_TRUE(editor.found.empty() && editor.applied.empty() && editor.counted.empty() &&
                editor.extracted.empty());
}

TEST(cSearchSet, SetupSearchLowersTheFindTextThroughTheCaseTable) {
    struct Case {
        const char* find;
        bool caseSensitive;
        const char* stored;
    };
    // Greek capitals other than omega are not in the table: they stay as typed.
    const Case cases[] = {
        {"Hello", false, "hello"},
        {"Hello", true, "Hello"},
        {"\xC3\x84rger \xCE\x91\xCE\x92 \xCE\xA9", false, "\xC3\xA4rger \xCE\x91\xCE\x92 \xCF\x89"},
    };
    // In the last text the bytes C3 84 are stored as C3 A4 and CE A9 as CF 89, while CE 91 and CE
    // 92 stay unchanged.
    for (const Case& c : cases) {
        cSearchSet set;
        set.SetupSearch(c.find, "bye", c.caseSensitive, true);
        const auto search = std::dynamic_pointer_cast<cQNFSearch>(set.GetFilter());
        ASSERT_TRUE(search);
        EXPECT_EQ(search->GetFindString(), c.stored);
        EXPECT_EQ(search->GetIsCaseSensitive(), c.caseSensitive);
        EXPECT_TRUE(search->GetWholeWord());
        EXPECT_FALSE(set.GetIsFilterSearch());
    }
}

TEST(cSearchSet, ANewFindTextFollowsTheCaseOfTheSearch) {
    for (const bool caseSensitive : {false, true}) {
        cSearchSet set;
        set.SetupSearch("old", "", caseSensitive, false);
        // SetupSearch has left a cQNFSearch in the set, so SetFind edits that object and follows
        // the case choice stored in it: "Hello" is lowered in the first pass and kept in the
        // second.
        set.SetFind("Hello");
        const auto search = std::dynamic_pointer_cast<cQNFSearch>(set.GetFilter());
        ASSERT_TRUE(search);
        EXPECT_EQ(search->GetFindString(), caseSensitive ? "Hello" : "hello");
        EXPECT_EQ(search->GetIsCaseSensitive(), caseSensitive);
    }
}

TEST(cSearchSet, RecentListsKeepTwentySixNewestLast) {
    cSearchSet set;
    using Add = void (cSearchSet::*)(const std::string&);
    using Get = const std::vector<std::string>& (cSearchSet::*)() const;
    // Pairing each add with its getter runs the same steps on all four lists and shows that an add
    // reaches the list its getter returns.
    const std::pair<Add, Get> lists[] = {
        {&cSearchSet::AddRecentFind, &cSearchSet::GetRecentFinds},
        {&cSearchSet::AddRecentReplace, &cSearchSet::GetRecentReplaces},
        {&cSearchSet::AddRecentFindRegEx, &cSearchSet::GetRecentFindsRegEx},
        {&cSearchSet::AddRecentReplaceRegEx, &cSearchSet::GetRecentReplacesRegEx},
    };
    for (const auto& [add, get] : lists) {
        (set.*add)("");
        EXPECT_TRUE((set.*get)().empty());
        (set.*add)("same");
        (set.*add)("other");
        (set.*add)("same");
        // Adding "same" again moves it to the end instead of listing it twice.
        EXPECT_EQ((set.*get)(), (std::vector<std::string>{"other", "same"}));
        // Two entries and 24 new ones make 26. Nothing is dropped yet, because the last of these
        // adds finds 25 entries, which is exactly kMaxRecent.
        for (int i = 0; i < 24; ++i)
            (set.*add)(std::string("s").append(std::to_string(i)));
        EXPECT_EQ((set.*get)().size(), 26u);
        (set.*add)("newest");
        // The 26 entries are first cut to 25, which drops "other", and then "newest" goes in. The
        // size is 26 again and "same" has become the oldest.
        EXPECT_EQ((set.*get)().size(), 26u);
        EXPECT_EQ((set.*get)().front(), "same");
        EXPECT_EQ((set.*get)().back(), "newest");
    }
}

TEST(cSearchSet, CommandsHandTheFrontWindowFreshClones) {
    FakeSearchServices host;
    FakeEditor editor;
    host.front = &editor;
    cSearchSet set;
    set.SetupSearch("cat", "dog", true, false);
    EXPECT_EQ(set.FindNext().Message(), "");
    EXPECT_EQ(set.FindPrev().Message(), "");
    set.ReplaceAll();
    set.Count();
    set.Extract();
    ASSERT_EQ(editor.found.size(), 1u);
    ASSERT_EQ(editor.foundBack.size(), 1u);
    // The pointers must differ from the set's filter and from each other, which shows that each
    // command made its own clone.
    EXPECT_NE(editor.found[0], set.GetFilter());
    EXPECT_NE(editor.found[0], editor.foundBack[0]);
    EXPECT_EQ(std::dynamic_pointer_cast<cQNFReplaceText>(editor.found[0])->GetFindString(), "cat");
    for (const auto* calls : {&editor.applied, &editor.counted, &editor.extracted}) {
        ASSERT_EQ(calls->size(), 1u);
        EXPECT_EQ((*calls)[0].first.size(), 1u);
        EXPECT_TRUE((*calls)[0].second);
    }

    // Replace works on a selection only, then finds on.
    EXPECT_EQ(set.ReplaceSelection(true).Message(), "");
    // Both ends of the selection are still 0, so nothing was applied and the ReplaceAll above
    // remains the only entry.
    EXPECT_EQ(editor.applied.size(), 1u);
    editor.selectionStart = 3;
    editor.selectionFinish = 7;
    EXPECT_EQ(set.ReplaceSelection(true).Message(), "");
    ASSERT_EQ(editor.applied.size(), 2u);
    // This apply covers the selection only, and the find that follows it brings the recorded finds
    // from one to two.
    EXPECT_FALSE(editor.applied[1].second);
    EXPECT_EQ(editor.found.size(), 2u);

    set.ReplaceForward();
    // The old selection ran from 3 to 7, so the new one starts at 7 and ends at the text size of
    // 100.
    EXPECT_EQ(editor.selectionStart, 7);
    EXPECT_EQ(editor.selectionFinish, 100);
    EXPECT_EQ(editor.applied.size(), 3u);
}

TEST(cSearchSet, LibraryFiltersAreTakenByNameAndEditingMakesAnAdHocSearch) {
    FakeSearchServices host;
    FakeEditor editor;
    host.front = &editor;
    ScriptedDialogs dialogs;
    OneFilterLibrary library;
    library.filter->SetName("Lib");
    cSearchSet set;
    set.SetFilter("missing");
    EXPECT_FALSE(set.GetIsReady());
    set.SetFilter("lib");
    ASSERT_TRUE(set.GetIsReady());
    EXPECT_TRUE(set.GetIsFilterSearch());
    // The set holds a clone, so later edits to it do not replace the library's own object.
    EXPECT_NE(set.GetFilter(), library.filter);
    EXPECT_EQ(set.UserStatus(), "");

    set.SetFind("abc");
    EXPECT_TRUE(set.GetIsFilterSearch());
    // The library filter is not a cQNFSearch, so SetFind has put a new one in its place. Its
    // replace text is empty, which leaves only the dots after "with", and it starts
    // case-sensitive, so "abc" is stored as given.
    EXPECT_EQ(set.GetFilter()->GetName(), "Replace abc... with ...");
    EXPECT_TRUE(std::dynamic_pointer_cast<cQNFSearch>(set.GetFilter())->GetIsCaseSensitive());
    // The set still counts as a filter search, so FindToFilter returns before it reaches the
    // library, whose refusal would show up as a message.
    EXPECT_EQ(set.FindToFilter().Message(), "");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(cSearchSet, AFilterThatCannotSearchTellsTheUserInstead) {
    // Counts, but neither searches nor extracts.
    class CountOnly : public cQNFilter {
    public:
        bool CanCount() override { return true; }
        // The set stores a clone and asks that clone what it can do, so Clone has to give back a
        // CountOnly for the override above to count.
        std::shared_ptr<cQNFilter> Clone() override { return std::make_shared<CountOnly>(); }
    };
    FakeSearchServices host;
    FakeEditor editor;
    host.front = &editor;
    ScriptedDialogs dialogs;
    cSearchSet set;
    set.SetFilter(std::make_shared<CountOnly>(), false);
    // One of the three answers is true and two are false, which selects the partial notice.
    EXPECT_EQ(set.FindNext().Message(),
              "The selected filter does not support all search functions. Unavailable functions "
              "will be dimmed in the Search menu.");
    EXPECT_EQ(set.FindPrev().Message(), set.UserStatus());
    // The finds stop at the CanSearch check, so the front window is handed nothing even though it
    // is there.
    EXPECT_TRUE(editor.found.empty() && editor.foundBack.empty());
    EXPECT_TRUE(dialogs.shown.empty()) << "the caller shows the notice";
    set.SetFilter(std::make_shared<cQNFilter>(), false);
    // Being ready takes only a filter, even one that cannot search.
    EXPECT_TRUE(set.GetIsReady());
    // Null is ignored together with its flag: the true passed here must not reach IsFilterSearch.
    set.SetFilter(nullptr, true);
    EXPECT_FALSE(set.GetIsFilterSearch());
}

TEST(cSearchSet, UserSetupSearchRunsTheDialogOnTheApplicationsSet) {
    FakeSearchServices host;
    SearchSetGlobals::UserSetupSearch();
    // The addresses match because SearchSet returns the same static object on each call. No front
    // window is set, as the dialog does not depend on one.
    EXPECT_EQ(host.shownOn, &SearchSetGlobals::SearchSet());
}
