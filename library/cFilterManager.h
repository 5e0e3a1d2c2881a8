// The filter library: the one collection of the user's named filters in library order, the
// listeners told of every change and the names of the recently used filters. Lookups hand out the
// library's own filter objects unless a clone is asked for; everything that runs filters asks for
// clones, so a run never shares an object with the library.
//
// Names and categories compare without regard to letter case everywhere (CaseFold): lookups,
// sorted name lists, the uniqueness test and the special categories. Every name and category
// list is built anew from the filters on each call; nothing is indexed or cached, because the
// filters' own setters change names and categories without telling the library.
#pragma once

#include "Variant.h"
#include "iFilterLibrary.h"
#include "iFilterOwner.h"
#include "iFiltersUpdate.h"
#include "iHotTaskProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CommonPrefDialogs {
class iBooleanPreferences;
}
class cQNFExtractData;
class cQNFilter;

using FilterList = std::vector<std::shared_ptr<cQNFilter>>;

class cFilterManager : public iFilterOwner, public iHotTaskProvider, public iFilterLibrary {
public:
    // The most names the recently used list keeps before it adds one more.
    static constexpr int32_t kMaxRecentlyUsed = 50;

    // The preferences give "FavoritesToTop" (not owned; without them it reads false).
    explicit cFilterManager(CommonPrefDialogs::iBooleanPreferences* preferences = nullptr);

    // Categories and name lists. Sorted lists ascend without regard to letter case; those marked
    // so put the favourites first when the preference "FavoritesToTop" is true.
    // Every distinct category, ascending; with includeSpecial, the special categories (with
    // separators) first.
    std::vector<std::string> GetCategories(bool includeSpecial);
    // "All", "Favorites", "Recently Used", ["-"], "User Modified", "Kelmorn Works",
    // "Missing References", "Circular Reference", ["-"].
    static std::vector<std::string> GetSpecialCategories(bool withSeparators);
    // The names to show for a category or special category; "" lists all.
    std::vector<std::string> GetNames(const std::string& category);
    std::vector<std::string> GetNamesAll();                               // favourites first
    std::vector<std::string> GetNamesByCategory(const std::string& name); // favourites first
    std::vector<std::string> GetNamesFavorite(bool favorite);
    std::vector<std::string> GetNamesUserModified(bool userModified); // favourites first
    // The filters ascending by name; of equal names the later comes first.
    static FilterList SortByName(const FilterList& filters);

    // Lookups. The last index (the count less one, -1 when empty), not the count.
    int32_t CountFilters() const;
    // Null for an index outside the library.
    std::shared_ptr<cQNFilter> GetFilterByIndex(int32_t index, bool clone);
    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) override;
    bool IsNameUnique(const std::string& name);
    bool IsFilterAvailable(const std::string& name) const;
    // Empty when there is no such filter.
    std::string GetFilterNotes(const std::string& name) const;

    // Filter sets. The library's own objects, in library order.
    FilterList GetFilters() const { return Filters; }
    // The filters of the names in their order, names not in the library skipped.
    FilterList GetFiltersByName(const std::vector<std::string>& names, bool clone);
    // Names are looked up, filter objects taken as they are, anything else skipped.
    FilterList GetFiltersByName(const VariantList& items, bool clone);
    static VariantList FiltersToVariants(const FilterList& filters);
    static FilterList VariantsToFilters(const VariantList& items);
    // A clone of each filter, in order; fails on a null filter.
    static FilterList CloneFilters(const FilterList& filters);

    // Admission. A name may be used unless it is empty or begins with "-"; a category also not
    // when it is a special category.
    bool VerifyName(const std::string& name) override;
    bool VerifyCategory(const std::string& category) override;
    // Appends the filter itself when its category and name are acceptable and its name is free,
    // and tells the listeners; false, with nothing changed, otherwise.
    bool AddFilter(std::shared_ptr<cQNFilter> filter) override;
    // Appends each acceptable filter in order and tells the listeners once; answers the refused.
    FilterList AddFilters(const FilterList& filters);

    // Listeners, each held once and told in registration order; not owned.
    void RegisterFiltersUpdate(iFiltersUpdate* listener);
    void UnregisterFiltersUpdate(iFiltersUpdate* listener);

    // References across the library.
    bool IsReferenced(const std::string& name);
    std::vector<std::string> GetNamesMissingReferences();
    std::vector<std::string> GetNamesCircularReference();
    // A new Extract Data filter "Extract filters..." over the items (filters or names), wrapping
    // each piece with a CR after it; it is not added to the library.
    static std::shared_ptr<cQNFExtractData> PrepareExtractionFilter(const VariantList& items);
    // Appends a clone of every library filter that has a hot trigger.
    void GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) override;

    // The recently used names, most recent first, none twice; at most kMaxRecentlyUsed + 1.
    void AddRecentlyUsed(const FilterList& filters);
    void AddRecentlyUsed(const std::vector<std::string>& names);
    void AddRecentlyUsed(const std::string& name);
    static int32_t GetMaxRecentlyUsed() { return kMaxRecentlyUsed; }
    std::vector<std::string> GetNamesRecentlyUsed() const { return RecentlyUsed; }
    void ClearRecentlyUsed() { RecentlyUsed.clear(); }

protected:
    // A new filter of the type id's type, not added to the library; null for an unknown id.
    static std::shared_ptr<cQNFilter> NewFilterByType(int32_t typeId);
    void SendFiltersUpdate();
    // The position of the first filter of that name; -1 when there is none.
    int32_t FindFilterByName(const std::string& name) const;
    // The sorted names with the favourites moved to the front, both parts keeping their order.
    std::vector<std::string> FavoritesToTop(std::vector<std::string> names);

    FilterList Filters;
    std::vector<iFiltersUpdate*> UpdateClients;
    std::vector<std::string> RecentlyUsed;

private:
    // The names of the filters that pass the test, ascending.
    std::vector<std::string> sortedNames(const std::function<bool(cQNFilter&)>& test) const;
    // The same with the favourites first when the preference asks for it.
    std::vector<std::string> listedNames(const std::function<bool(cQNFilter&)>& test);
    bool admits(const cQNFilter& filter);

    CommonPrefDialogs::iBooleanPreferences* preferences_;
};
