/*
 * Exercises the filter manager on libraries built in memory, from name lists and lookups to
 * references, listeners and complete runs. Most tests fill a Library with replace-text filters
 * from plain and multi filters from multi, then compare what the manager returns. Library installs
 * itself in the shared slot through which filters reach their library, so members given by name
 * resolve while it lives. Tests that depend on the registered types call registerTypes first. The
 * last test runs two clones of one filter on separate threads, which take turns through
 * Universals::Yield.
 */
#include "common/Universals.h"
#include "core/interfaces/iFilterController.h"
#include "core/text/osMemoryBlock.h"
#include "filters/composite/CompositeFilterTypes.h"
#include "filters/composite/cQNFExtractData.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cProgressReporterStub.h"
#include "filters/pattern/PatternFilterTypes.h"
#include "filters/script/ScriptFilterTypes.h"
#include "filters/text/ReplaceTextTestSupport.h"
#include "filters/text/TextFilterTypes.h"
#include "filters/text/cQNFReplaceText.h"
#include "library/cFilterManager.h"
#include "platform/runtime/RuntimeException.h"
#include "platform/testing/FunctionThread.h"

#include "common/CommonPrefDialogs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Names = std::vector<std::string>;

class Preferences : public CommonPrefDialogs::iBooleanPreferences {
public:
    // Reading a key that was never set adds it as false, so FavoritesToTop is off until a test
    // turns it on.
    bool GetBoolean(const std::string& key) override { return values[key]; }
    void SetBoolean(const std::string& key, bool value) override { values[key] = value; }
    std::map<std::string, bool> values;
};

// Counts the calls, so a test can tell one update from two and from none.
class Listener : public iFiltersUpdate {
public:
    void FiltersUpdate() override { ++calls; }
    int calls = 0;
};

std::shared_ptr<cQNFilter> plain(const std::string& name, const std::string& category = "Misc",
                                 bool favorite = false, bool modified = false) {
    return MakeReplaceText(
        {.Name = name, .Category = category, .Favorite = favorite, .UserModified = modified});
}

// A member can be a string, which refers to a filter of the library, or a filter object, which the
// multi filter carries itself.
std::shared_ptr<cQNFilter> multi(const std::string& name, const VariantList& members) {
    auto filter = std::make_shared<cQNFMultiFilter>();
    filter->SetName(name);
    filter->SetFilters(members);
    return filter;
}

// The manager installed as the filters' library while it lives.
class Library : public cFilterManager {
public:
    // The slot is shared by the whole program and emptied by the destructor, so a test keeps just
    // one Library at a time.
    explicit Library(CommonPrefDialogs::iBooleanPreferences* preferences = nullptr)
        : cFilterManager(preferences) {
        FilterLibrary::Slot.Install(this);
    }
    ~Library() override { FilterLibrary::Slot.Reset(); }
    using cFilterManager::FindFilterByName;
    using cFilterManager::NewFilterByType;
};

void registerTypes() {
    // Every type, as the program registers them at start-up, each time a test asks: other tests
    // of this binary register them too, and one registers a stand-in for a type, so no test may
    // depend on a type being unknown, nor on the makers another test left.
    RegisterTextFilterTypes();
    RegisterPatternFilterTypes();
    RegisterCompositeFilterTypes();
    RegisterScriptFilterTypes();
}

} // namespace

TEST(cFilterManager, AnEmptyLibrary) {
    Library library;
    // CountFilters returns the index of the last filter and not the number of filters: -1 for
    // none, 3 for four.
    EXPECT_EQ(library.CountFilters(), -1);
    EXPECT_TRUE(library.GetCategories(false).empty());
    EXPECT_EQ(library.GetCategories(true), cFilterManager::GetSpecialCategories(true));
    // Seven special names and two separators.
    EXPECT_EQ(library.GetCategories(true).size(), 9u);
    EXPECT_TRUE(library.GetNamesAll().empty());
    EXPECT_EQ(library.GetFilterByName("x", false), nullptr);
    EXPECT_EQ(library.FindFilterByName("x"), -1);
    EXPECT_FALSE(library.IsFilterAvailable("x"));
    EXPECT_EQ(library.GetFilterNotes("x"), "");
    EXPECT_TRUE(library.IsNameUnique("anything"));
}

TEST(cFilterManager, NamesSortWithoutRegardToCaseWithFavouritesFirstWhenAsked) {
    Preferences preferences;
    Library library(&preferences);
    // The categories "Text" and "text" differ just in case, which lets the checks below show that
    // they are one category, listed in the spelling of the first filter.
    library.AddFilters({plain("gamma", "Text"), plain("Zeta", "Misc", true), plain("alpha"),
                        plain("Beta", "text", true, true)});
    EXPECT_EQ(library.CountFilters(), 3);
    EXPECT_EQ(library.GetNamesAll(), (Names{"alpha", "Beta", "gamma", "Zeta"}));
    preferences.values["FavoritesToTop"] = true;
    EXPECT_EQ(library.GetNamesAll(), (Names{"Beta", "Zeta", "alpha", "gamma"}));
    // The list of favourites is the same with the preference on or off, because GetNamesFavorite
    // does not consult it.
    EXPECT_EQ(library.GetNamesFavorite(true), (Names{"Beta", "Zeta"}));
    EXPECT_EQ(library.GetNames("TEXT"), (Names{"Beta", "gamma"}));
    EXPECT_EQ(library.GetNames(""), library.GetNamesAll());
    EXPECT_EQ(library.GetNames("all"), library.GetNamesAll());
    // Zeta, alpha and gamma are not marked as modified. Zeta leads because the preference is still
    // on and it is a favourite; Beta is left out although it is one too.
    EXPECT_EQ(library.GetNames("Kelmorn Works"), (Names{"Zeta", "alpha", "gamma"}));
    EXPECT_EQ(library.GetNames("User Modified"), (Names{"Beta"}));
    EXPECT_EQ(library.GetCategories(false), (Names{"Misc", "Text"}));
    for (const char* name : {"ALPHA", "beta", "Gamma", "zeta"})
        EXPECT_FALSE(library.IsNameUnique(name)) << name;
    EXPECT_EQ(library.GetFilterByName("BETA", false)->GetName(), "Beta");
}

TEST(cFilterManager, SpecialCategoriesNeverCollideWithUserCategories) {
    Library library;
    // The list with separators is used so that "-" is tried as a category as well.
    for (const std::string& special : cFilterManager::GetSpecialCategories(true)) {
        EXPECT_FALSE(library.VerifyCategory(special)) << special;
        std::string lowered = special;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a plain char may hold.
        for (char& c : lowered)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(library.VerifyCategory(lowered)) << lowered;
    }
    for (const char* refused : {"", "-", "-Text"})
        EXPECT_FALSE(library.VerifyCategory(refused)) << refused;
    // Only a whole special name is refused: "Allsorts" begins with "All" and is still accepted.
    EXPECT_TRUE(library.VerifyCategory("Allsorts"));
    EXPECT_FALSE(library.VerifyName("") || library.VerifyName("-x"));

    // A and B are refused for their categories, written once as listed and once in lower case,
    // while C still gets in. One refusal does not stop the rest of the list.
    const auto refused =
        library.AddFilters({plain("A", "Favorites"), plain("B", "recently used"), plain("C")});
    EXPECT_EQ(refused.size(), 2u);
    EXPECT_EQ(library.GetCategories(false), (Names{"Misc"}));
    // "c" is refused because C is already in the library and names are compared without regard to
    // case.
    EXPECT_FALSE(library.AddFilter(plain("c")));
    EXPECT_TRUE(library.AddFilter(plain("D", "Misc")));
}

TEST(cFilterManager, ReferencesMissingAndCircularOnChainsThreeDeep) {
    registerTypes();
    Library library;
    // Top -> Middle -> Bottom -> Leaf; Loop1 -> Loop2 -> Loop3 -> Loop1; Lost -> Middle, Nowhere;
    // Into -> Loop2.
    library.AddFilters({
        plain("Leaf"),
        multi("Bottom", {"Leaf"}),
        multi("Middle", {"bottom"}),
        multi("Top", {"Middle"}),
        multi("Loop1", {"Loop2"}),
        multi("Loop2", {"Loop3"}),
        multi("Loop3", {plain("Local"), multi("Inner", {"Loop1"})}),
        multi("Lost", {"Middle", multi("Inner", {"Nowhere"})}),
        multi("Into", {"Loop2"}),
    });
    // Middle names its member "bottom" and the filter is called "Bottom", so these checks also
    // cover references that differ in case.
    EXPECT_TRUE(library.IsReferenced("Leaf"));
    EXPECT_TRUE(library.IsReferenced("BOTTOM"));
    // Nowhere is not in the library, yet Lost refers to it from within its inner filter.
    // IsReferenced looks at the references alone.
    EXPECT_TRUE(library.IsReferenced("Nowhere"));
    EXPECT_FALSE(library.IsReferenced("Top"));
    // The missing name lies one level down, in the filter that Lost carries, and Lost is the one
    // listed. The loop filters are absent here because each name they use exists.
    EXPECT_EQ(library.GetNamesMissingReferences(), (Names{"Lost"}));
    // Into is not part of the loop but leads to it through Loop2, so it is listed too. Loop3
    // closes the loop through the filter it carries, not through a direct member.
    EXPECT_EQ(library.GetNames("Circular Reference"), (Names{"Into", "Loop1", "Loop2", "Loop3"}));

    // A run of the chain works; a run of the loop changes nothing.
    auto text = std::make_shared<osMemoryBlock>(0);
    cProgressReporterStub reporter;
    int32_t start = 0, finish = 0, cursor = 0;
    // An empty text is enough here: Top must get through its chain without an error, whereas Into
    // must throw when its references come round again.
    library.GetFilterByName("Top", true)->Apply(*text, start, finish, cursor, reporter);
    EXPECT_THROW(
        library.GetFilterByName("Into", true)->Apply(*text, start, finish, cursor, reporter),
        RuntimeException);
}

TEST(cFilterManager, LookupsAndFilterSets) {
    Library library;
    const auto a = plain("A");
    a->SetNotes("About A");
    library.AddFilters({a, plain("B")});
    // Indexes start at 0, so 1 is the second filter and 2 is past the end, which gives null and no
    // error.
    EXPECT_EQ(library.GetFilterByIndex(1, false)->GetName(), "B");
    EXPECT_EQ(library.GetFilterByIndex(2, false), nullptr);
    EXPECT_EQ(library.GetFilterByIndex(0, false), a);
    // The second argument asks for a clone: without it the lookup returns the very object that was
    // added.
    EXPECT_NE(library.GetFilterByIndex(0, true), a);
    EXPECT_EQ(library.GetFilterNotes("a"), "About A");

    // A name asked for twice is returned twice, and one that is not found is dropped, so three
    // names give two filters. Without cloning both entries are the same object; with cloning they
    // are two.
    const auto twice = library.GetFiltersByName(Names{"A", "missing", "A"}, false);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0], twice[1]);
    const auto clones = library.GetFiltersByName(Names{"A", "A"}, true);
    EXPECT_NE(clones[0], clones[1]);

    const auto outsider = plain("X");
    // A mixed list takes names and filter objects. The unknown name and the number are skipped,
    // leaving two of the four items, and the filter from outside the library is cloned like the
    // library's own.
    const auto mixed =
        library.GetFiltersByName(VariantList{"A", "missing", outsider, int32_t(5)}, true);
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0]->GetName(), "A");
    EXPECT_NE(mixed[0], a);
    EXPECT_EQ(mixed[1]->GetName(), "X");
    EXPECT_NE(mixed[1], outsider);

    // "A" comes before "a" since it stands later in the input, and of equal names the later one
    // goes first.
    const auto sorted =
        cFilterManager::SortByName({plain("b"), plain("a"), plain("c"), plain("A")});
    Names names;
    for (const auto& filter : sorted)
        names.push_back(filter->GetName());
    EXPECT_EQ(names, (Names{"A", "a", "b", "c"}));
}

TEST(cFilterManager, AFilterThatCannotBeCopiedStopsACloningLookupWithAnError) {
    struct Uncopyable : cQNFilter {
        // Returning null stands for a filter that has no way to copy itself.
        std::shared_ptr<cQNFilter> Clone() override { return nullptr; }
    };
    Library library;
    library.AddFilters({plain("A")});
    const auto outsider = std::make_shared<Uncopyable>();
    outsider->SetName("Odd");
    try {
        // The lookup must throw and not leave a gap or a null in the list. If it returns, the next
        // line records the failure; if it throws, the message has to name the filter.
        library.GetFiltersByName(VariantList{"A", outsider}, true);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeException& e) {
        EXPECT_NE(e.Message().find("\"Odd\" cannot be copied"), std::string::npos) << e.Message();
    }
    // Without cloning no copy is needed, so the same filter passes through.
    EXPECT_EQ(library.GetFiltersByName(VariantList{outsider}, false).size(), 1u);
}

TEST(cFilterManager, ListenersAreToldOnceEachInOrder) {
    Library library;
    Listener first, second;
    library.RegisterFiltersUpdate(&first);
    // Registering the same listener again must not double its calls, which is why first still
    // counts 1 below. Unregistering null has no effect.
    library.RegisterFiltersUpdate(&first);
    library.RegisterFiltersUpdate(&second);
    library.UnregisterFiltersUpdate(nullptr);
    ASSERT_TRUE(library.AddFilter(plain("A")));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    library.UnregisterFiltersUpdate(&first);
    // A refused filter sends no update: second ends at 2, one call for A and one for B.
    EXPECT_FALSE(library.AddFilter(plain("A")));
    ASSERT_TRUE(library.AddFilter(plain("B")));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
}

TEST(cFilterManager, RecentlyUsedKeepsFiftyBeforeAnAddition) {
    Library library;
    // An explicit std::string selects the overload for a single name, which ignores an empty one.
    library.AddRecentlyUsed(std::string());
    EXPECT_TRUE(library.GetNamesRecentlyUsed().empty());
    // The filters are recorded in order, each going to the front, so the list reads in reverse.
    library.AddRecentlyUsed({plain("Trim"), plain("Sort"), plain("Wrap")});
    EXPECT_EQ(library.GetNames("Recently Used"), (Names{"Wrap", "Sort", "Trim"}));
    // The entry "Sort" is replaced by "sort" at the front: matching ignores case and the latest
    // spelling is kept.
    library.AddRecentlyUsed("sort");
    EXPECT_EQ(library.GetNamesRecentlyUsed(), (Names{"sort", "Wrap", "Trim"}));
    // Three names and 48 more make 51. Nothing is dropped on the way, because the last addition
    // finds exactly 50, which is not over the limit.
    for (int i = 0; i < 48; ++i)
        library.AddRecentlyUsed(std::string("F").append(std::to_string(i)));
    EXPECT_EQ(library.GetNamesRecentlyUsed().size(), 51u);
    // The list now holds 51, so the oldest name, Trim, is dropped before New goes in. The size is
    // 51 again and Wrap is the last entry.
    library.AddRecentlyUsed("New");
    const Names used = library.GetNamesRecentlyUsed();
    EXPECT_EQ(used.size(), 51u);
    EXPECT_EQ(used.front(), "New");
    EXPECT_EQ(used.back(), "Wrap");
    library.ClearRecentlyUsed();
    EXPECT_TRUE(library.GetNamesRecentlyUsed().empty());
}

TEST(cFilterManager, HotTasksAreClonesOfFiltersWithATrigger) {
    Library library;
    const auto hot = plain("Hot");
    hot->GetHotTrigger()->SetTopLeft(true);
    library.AddFilters({plain("Cold"), hot});
    // The list starts with one empty entry to show that GetHotTasks appends: the clone of Hot is
    // at index 1, and Cold adds nothing.
    std::vector<std::shared_ptr<iHotTask>> tasks(1);
    library.GetHotTasks(tasks);
    ASSERT_EQ(tasks.size(), 2u);
    const auto task = std::dynamic_pointer_cast<cQNFilter>(tasks[1]);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->GetName(), "Hot");
    EXPECT_NE(task, hot);
}

TEST(cFilterManager, TheExtractionFilterIsNeverInTheLibrary) {
    Library library;
    ASSERT_TRUE(library.AddFilter(plain("A")));
    const auto extraction = cFilterManager::PrepareExtractionFilter({"A"});
    EXPECT_EQ(extraction->GetName(), "Extract filters...");
    EXPECT_EQ(extraction->GetCategory(), "Misc");
    EXPECT_EQ(extraction->GetAfterText(), "\r");
    EXPECT_EQ(extraction->GetBeforeText(), "");
    EXPECT_FALSE(extraction->GetIsSequential());
    EXPECT_EQ(extraction->GetFilters(), VariantList{"A"});
    // The index of the last filter is still 0, so A remains the only filter after the extraction
    // filter was made.
    EXPECT_EQ(library.CountFilters(), 0);
}

TEST(cFilterManager, EveryTypeIdMakesItsTypeOnceRegistered) {
    registerTypes();
    // Ids that belong to no type give null and do not throw.
    for (const int32_t id : {0, -1, 13})
        EXPECT_EQ(Library::NewFilterByType(id), nullptr) << id;
    cFilterFactory factory;
    for (const FilterType& type : FilterTypes::All()) {
        SCOPED_TRACE(type.ClassName);
        const auto byId = Library::NewFilterByType(type.TypeId);
        // Each type is made in two ways, by its id and by its XML name, and both results must pass
        // the same checks.
        const auto byName = factory.CreateInstance(type.XmlType).ObjectAs<cQNFilter>();
        for (const auto& filter : {byId, byName}) {
            ASSERT_TRUE(filter);
            EXPECT_EQ(filter->GetUserType(), type.UserType);
            EXPECT_EQ(filter->GetXmlType(), type.XmlType);
            EXPECT_EQ(filter->GetCategory(), "Misc");
            EXPECT_EQ(filter->GetVersion(), 1);
            EXPECT_FALSE(filter->GetHotTrigger()->HasTrigger());
        }
    }
    // The factory matches type names without regard to case.
    EXPECT_EQ(factory.CreateInstance("REPLACE Text Filter").ObjectAs<cQNFilter>()->GetUserType(),
              "Replace Text");
    // Names that do not stand for a filter type give a nil value, even when they sound like parts
    // of a filter.
    for (const char* other : {"string pair", "hot trigger", "invalidtype"})
        EXPECT_TRUE(factory.CreateInstance(other).IsNil()) << other;
}

namespace {

// Stops its run at the first question.
class Stop : public iFilterController {
public:
    bool FilterContinue(cQNFilter*, int32_t) override { return false; }
};

} // namespace

TEST(cFilterManager, TwoRunsOfOneMultiFilterInterleavedDoNotDisturbEachOther) {
    Library library;
    library.AddFilters({plain("Cats"), plain("Dogs"), multi("Both", {"Cats", "Dogs"})});
    // The lookup without cloning returns the library's own filter, so these settings stay in the
    // library and reach the runs, which find Cats and Dogs by name.
    std::dynamic_pointer_cast<cQNFReplaceText>(library.GetFilterByName("Cats", false))
        ->SetFindString("cat");
    std::dynamic_pointer_cast<cQNFReplaceText>(library.GetFilterByName("Cats", false))
        ->SetReplaceString("CAT");
    std::dynamic_pointer_cast<cQNFReplaceText>(library.GetFilterByName("Dogs", false))
        ->SetFindString("dog");
    std::dynamic_pointer_cast<cQNFReplaceText>(library.GetFilterByName("Dogs", false))
        ->SetReplaceString("DOG");

    std::string source;
    // Each round adds 8 characters, 160,000 in all, which gives the two runs plenty of work during
    // which they can take turns.
    for (int i = 0; i < 20000; ++i)
        source += "cat dog ";
    std::string expected;
    for (int i = 0; i < 20000; ++i)
        expected += "CAT DOG ";

    // The stopped run hands its controller to its members; the other run's members must never
    // see it.
    Stop stop;
    std::string finished;
    bool stoppedDone = false;
    // Every call works on its own clone of Both, its own text and its own reporter, so the library
    // is all the two runs share. The stopped run passes no result pointer because its text is not
    // checked.
    const auto run = [&](iFilterController* controller, std::string* result, bool* done) {
        auto filter = library.GetFilterByName("Both", true);
        filter->SetController(controller);
        auto text = std::make_shared<osMemoryBlock>(int32_t(source.size()));
        text->PutText(source, 0);
        int32_t start = 0, finish = int32_t(source.size()), cursor = 0;
        cProgressReporterStub reporter;
        filter->Apply(*text, start, finish, cursor, reporter);
        if (result)
            *result = text->GetText(0, 0);
        *done = true;
    };
    bool fullDone = false;
    auto full = FunctionThread::Start([&] { run(nullptr, &finished, &fullDone); });
    auto stopped = FunctionThread::Start([&] { run(&stop, nullptr, &stoppedDone); });
    // Control is handed over until both runs are done. The limit on passes turns a run that never
    // ends into a failed test and not a hanging one.
    for (int pass = 0; pass < 100000 && !(fullDone && stoppedDone); ++pass)
        Universals::Yield();
    ASSERT_TRUE(fullDone && stoppedDone);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 160,000 characters.
    EXPECT_TRUE(finished == expected);
    // The controller of the stopped run must have gone to copies of the members: left on the
    // library's own filters, it would reach later runs that use them.
    for (const char* name : {"Cats", "Dogs"})
        EXPECT_EQ(library.GetFilterByName(name, false)->GetController(), nullptr) << name;
}
