// The category list and the name lists behind every filter list and filter menu.
#include "common/ArrayExt.h"
#include "common/CaseFold.h"
#include "common/CommonPrefDialogs.h"
#include "filters/model/cQNFilter.h"
#include "library/cFilterManager.h"

#include <algorithm>

namespace {

const char* const kFavoritesToTop = "FavoritesToTop";

} // namespace

// The separators are entries of the list like the names: seven names without them, nine entries
// with them.
std::vector<std::string> cFilterManager::GetSpecialCategories(bool withSeparators) {
    std::vector<std::string> special = {"All", "Favorites", "Recently Used"};
    if (withSeparators)
        special.push_back("-");
    for (const char* name :
         {"User Modified", "Kelmorn Works", "Missing References", "Circular Reference"})
        special.push_back(name);
    if (withSeparators)
        special.push_back("-");
    return special;
}

// On a miss BinarySearch leaves in index the place where the category belongs, so inserting there
// keeps the list sorted and free of duplicates. Categories differing just in case share one entry
// in the spelling met first: "Text" and then "text" give "Text".
std::vector<std::string> cFilterManager::GetCategories(bool includeSpecial) {
    std::vector<std::string> categories;
    for (const auto& filter : Filters) {
        int32_t index = 0;
        if (!ArrayExt::BinarySearch(categories, filter->GetCategory(), index))
            categories.insert(categories.begin() + index, filter->GetCategory());
    }
    if (!includeSpecial)
        return categories;
    std::vector<std::string> listed = GetSpecialCategories(true);
    listed.insert(listed.end(), categories.begin(), categories.end());
    return listed;
}

std::vector<std::string> cFilterManager::GetNames(const std::string& category) {
    // Special names are matched without regard to case and before the user's categories.
    // VerifyCategory refuses a filter whose category is one of them, so the order hides no
    // category.
    const auto is = [&](const char* name) { return CaseFold::Equal(category, name); };
    if (is("All") || category.empty())
        return GetNamesAll();
    if (is("Favorites"))
        return GetNamesFavorite(true);
    if (is("Recently Used"))
        return GetNamesRecentlyUsed();
    if (is("User Modified"))
        return GetNamesUserModified(true);
    // This category is the counterpart of the one above: it lists the filters whose user-modified
    // flag is off.
    if (is("Kelmorn Works"))
        return GetNamesUserModified(false);
    if (is("Missing References"))
        return GetNamesMissingReferences();
    if (is("Circular Reference"))
        return GetNamesCircularReference();
    return GetNamesByCategory(category);
}

std::vector<std::string>
cFilterManager::sortedNames(const std::function<bool(cQNFilter&)>& test) const {
    // One sort over names folded once, without yielding: the library views rebuild from these
    // lists in one step, and thousands of names sorted by insertion would cost a pass of the
    // event loop and a move of the list for every name.
    struct Keyed {
        std::string Key;
        std::string Name;
        size_t Position;
    };
    std::vector<Keyed> keyed;
    for (const auto& filter : Filters)
        if (test(*filter)) {
            std::string name = filter->GetName();
            // The braces are evaluated left to right, so the key is folded from name before name
            // is moved away, and keyed.size() is the entry's own place among the names kept.
            keyed.push_back({CaseFold::Fold(name), std::move(name), keyed.size()});
        }
    // Of names that compare equal the later comes first, as an insertion sort leaves them.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int compared = a.Key.compare(b.Key);
        return compared != 0 ? compared < 0 : a.Position > b.Position;
    });
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (Keyed& entry : keyed)
        names.push_back(std::move(entry.Name));
    return names;
}

// Puts favourites first if the preference asks for it. A manager made without preferences returns
// the plain sorted list.
std::vector<std::string> cFilterManager::listedNames(const std::function<bool(cQNFilter&)>& test) {
    std::vector<std::string> names = sortedNames(test);
    if (preferences_ && preferences_->GetBoolean(kFavoritesToTop))
        return FavoritesToTop(std::move(names));
    return names;
}

std::vector<std::string> cFilterManager::GetNamesAll() {
    return listedNames([](cQNFilter&) { return true; });
}

std::vector<std::string> cFilterManager::GetNamesByCategory(const std::string& name) {
    return listedNames(
        [&](cQNFilter& filter) { return CaseFold::Equal(filter.GetCategory(), name); });
}

// Uses sortedNames and not listedNames because FavoritesToTop calls this method: going through
// listedNames would lead back to FavoritesToTop without end.
std::vector<std::string> cFilterManager::GetNamesFavorite(bool favorite) {
    return sortedNames([&](cQNFilter& filter) { return filter.GetIsFavorite() == favorite; });
}

std::vector<std::string> cFilterManager::GetNamesUserModified(bool userModified) {
    return listedNames(
        [&](cQNFilter& filter) { return filter.GetIsUserModified() == userModified; });
}

// Needs names in sorted order, as the binary search relies on it, and erasing an entry keeps that
// order for the next search. Favourites absent from names, such as those of another category, are
// skipped. With favourites Beta and Zeta, the list alpha, Beta, gamma, Zeta becomes Beta, Zeta,
// alpha, gamma.
std::vector<std::string> cFilterManager::FavoritesToTop(std::vector<std::string> names) {
    const std::vector<std::string> favorites = GetNamesFavorite(true);
    if (favorites.empty())
        return names;
    std::vector<std::string> front;
    for (const std::string& favorite : favorites) {
        int32_t index = 0;
        if (ArrayExt::BinarySearch(names, favorite, index)) {
            front.push_back(names[size_t(index)]);
            names.erase(names.begin() + index);
        }
    }
    front.insert(front.end(), names.begin(), names.end());
    return front;
}

// Searches sortedNames and not GetNamesAll, whose list may begin with the favourites and would
// then not be in the order a binary search needs. Names differing just in case count as the same.
bool cFilterManager::IsNameUnique(const std::string& name) {
    int32_t index = 0;
    return !ArrayExt::BinarySearch(sortedNames([](cQNFilter&) { return true; }), name, index);
}

// Works on a copy, leaving the caller's list in its order. The keys run parallel to that copy, one
// name for each filter, and are sorted together with it. Of names that compare equal the later
// comes first: b, a, c, A gives A, a, b, c.
FilterList cFilterManager::SortByName(const FilterList& filters) {
    std::vector<std::string> keys;
    for (const auto& filter : filters)
        keys.push_back(filter->GetName());
    FilterList sorted = filters;
    ArrayExt::BinarySortByKey(keys, sorted, CaseFold::Compare);
    return sorted;
}
