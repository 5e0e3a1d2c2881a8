// The library editing commands: the plain operations change the library in memory and tell the
// listeners; the User commands run their dialog and store the library.
#include "common/Universals.h"
#include "filters/model/cQNFilter.h"
#include "library/LibraryMessages.h"
#include "library/cFilterManager.h"
#include "library/iLibraryDialogs.h"
#include "library/iLibraryServices.h"

namespace {

// Type ids run from 1 to 12, both ends counted. UserNewFilter treats everything outside as no
// choice, so an answer of -1 or 0 ends there, and a new type with id 13 could not be chosen until
// the upper bound is raised.
constexpr int32_t kFirstTypeId = 1;
constexpr int32_t kLastTypeId = 12;
constexpr const char* kFilterDialogCategory = "FilterDialogCategory";

} // namespace

int32_t cFilterManager::UserSelectFilterType(int32_t) {
    return dialogs().SelectFilterType();
}

std::shared_ptr<cQNFilter> cFilterManager::UserNewFilter() {
    // Only a type the library knows counts as a choice (D83).
    const int32_t type = UserSelectFilterType(-1);
    if (type < kFirstTypeId || type > kLastTypeId)
        return nullptr;
    // The filter exists only in this call until its editor reports success. Returning null on
    // Cancel simply drops it, with nothing to undo in the library.
    auto filter = NewFilterByType(type);
    if (!filter || !filter->UserEdit())
        return nullptr;
    return filter;
}

std::string cFilterManager::UserNewLibraryFilter() {
    auto filter = UserNewFilter();
    if (!filter)
        return {};
    // The filter joins the list before the store, because the store writes what Filters holds at
    // that moment. Listeners are told last.
    Filters.push_back(filter);
    StoreFilterLibrary();
    SendFiltersUpdate();
    return filter->GetName();
}

std::vector<std::string> cFilterManager::UserSelectFilter(const std::string& category,
                                                          const std::string& filterName,
                                                          int32_t selectionType) {
    // An empty category falls back on the one remembered by the preference. If that preference is
    // not a string, the dialog is given the empty category.
    std::string shown = category;
    if (shown.empty()) {
        const Variant stored = services().GetPreference(kFilterDialogCategory);
        if (stored.IsString())
            shown = stored.StringBytes();
    }
    auto names = dialogs().SelectFilters(shown, filterName, selectionType);
    services().SetPreference(kFilterDialogCategory, shown);
    return names;
}

std::string cFilterManager::UserEditLibraryFilter(const std::string& name) {
    // The editor must work on the library's own object. Edits to a clone would never reach Filters
    // and so would not be stored.
    auto filter = GetFilterByName(name, false);
    if (!filter || !filter->UserEdit())
        return {};
    StoreFilterLibrary();
    SendFiltersUpdate();
    return filter->GetName();
}

void cFilterManager::DeleteFilters(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // Each name is looked up afresh, because every erase shifts the filters behind it.
        // Positions collected before the loop would soon point at the wrong filters.
        const int32_t index = FindFilterByName(name);
        if (index >= 0 && !Filters[size_t(index)]->GetEditProtected()) {
            // Position counts the library filters standing before a kept item. With a kept item at
            // 3, erasing index 2 moves it to 2, while erasing index 3 leaves it at 3, since that
            // filter stood after it.
            Filters.erase(Filters.begin() + index);
            // Kept items stay after the filters that preceded them.
            for (auto& kept : unreadFilters_)
                if (kept.Position > size_t(index))
                    --kept.Position;
        }
        Universals::Yield();
    }
    SendFiltersUpdate();
}

bool cFilterManager::UserConfirmDeleteReferenced(const std::vector<std::string>& names) {
    return dialogs().ConfirmFilterList(LibraryMessages::kDeleteReferenced, names);
}

bool cFilterManager::UserDeleteFilters(const std::vector<std::string>& names) {
    std::vector<std::string> referenced;
    for (const std::string& name : names)
        if (IsReferenced(name))
            referenced.push_back(name);
    // Declining stops the whole deletion, including names that nothing refers to. Only the
    // referenced names are shown in the question.
    if (!referenced.empty() && !UserConfirmDeleteReferenced(referenced))
        return false;
    DeleteFilters(names);
    StoreFilterLibrary();
    return true;
}

std::vector<std::string> cFilterManager::DuplicateFilters(const std::vector<std::string>& names) {
    std::vector<std::string> made;
    for (const std::string& name : names) {
        Universals::Yield();
        const auto filter = GetFilterByName(name, false);
        const auto copy = filter ? filter->Clone() : nullptr;
        if (!copy || !copy->MakeUniqueName())
            continue;
        // The copy is appended before the next name is handled, so a name listed twice can give
        // two copies. Names not found, or whose copy gets no unique name, are missing from the
        // answer, which may thus be shorter than the input.
        Filters.push_back(copy);
        made.push_back(copy->GetName());
    }
    SendFiltersUpdate();
    return made;
}

std::string cFilterManager::DuplicateFilter(const std::string& name) {
    const auto made = DuplicateFilters({name});
    return made.empty() ? std::string() : made.front();
}

std::vector<std::string>
cFilterManager::UserDuplicateFilters(const std::vector<std::string>& names) {
    auto made = DuplicateFilters(names);
    StoreFilterLibrary();
    return made;
}

// The filters are gathered before the first change, so a change to a name or category cannot alter
// which ones are visited. Listeners hear once, after the last change.
void cFilterManager::changeFilters(const std::vector<std::string>& names,
                                   const std::function<void(cQNFilter&)>& change) {
    for (const auto& filter : GetFiltersByName(names, false)) {
        change(*filter);
        Universals::Yield();
    }
    SendFiltersUpdate();
}

void cFilterManager::SetCategory(const std::vector<std::string>& names,
                                 const std::string& category) {
    if (category.empty())
        return;
    changeFilters(names, [&](cQNFilter& filter) { filter.SetCategory(category); });
}

void cFilterManager::UserSetFilterCategory(const std::vector<std::string>& names,
                                           std::string category) {
    // Cancel changes nothing, so nothing is stored (D30).
    if (!dialogs().AskFilterCategory(category))
        return;
    SetCategory(names, category);
    // If the category is empty, SetCategory has changed nothing, and the store finds the text
    // equal to the last one and writes no file.
    StoreFilterLibrary();
}

void cFilterManager::SetIsFavorite(const std::vector<std::string>& names, bool favorite) {
    changeFilters(names, [&](cQNFilter& filter) { filter.SetIsFavorite(favorite); });
}

void cFilterManager::UserSetIsFavorite(const std::vector<std::string>& names, bool favorite) {
    SetIsFavorite(names, favorite);
    StoreFilterLibrary();
}

void cFilterManager::ProtectFilters(const std::vector<std::string>& names, bool editProtected) {
    // An empty list returns before the listeners are told. The new protection stays in memory
    // until some later command stores the library.
    if (names.empty())
        return;
    changeFilters(names, [&](cQNFilter& filter) { filter.SetEditProtected(editProtected); });
}
