/*
 * Keeps the ordered list of filters that make up the library, and finds, copies, checks and adds
 * to them. Lookups by name go through FindFilterByName, which ignores case and may build a filter
 * on demand; callers then receive either the stored filter or a clone. Additions pass the rules
 * for names and categories, and after a change the registered listeners are told. Preferences,
 * messages and dialogs are reached through a services object that the library is given.
 */
#include "library/cFilterManager.h"

#include "common/CaseFold.h"
#include "common/Universals.h"
#include "filters/model/cFilterFactory.h"
#include "filters/model/cQNFilter.h"
#include "library/iLibraryDialogs.h"
#include "library/iLibraryServices.h"

#include <algorithm>
#include <set>

// Neither pointer is used here. Missing services show up only when services() is first called,
// which throws.
cFilterManager::cFilterManager(CommonPrefDialogs::iBooleanPreferences* preferences,
                               iLibraryServices* services)
    : preferences_(preferences), services_(services) {}

iLibraryServices& cFilterManager::services() {
    if (!services_)
        Universals::ThrowError("The library has no services.");
    return *services_;
}

iLibraryDialogs& cFilterManager::dialogs() {
    static NoLibraryDialogs none;
    iLibraryDialogs* shown = services().GetDialogs();
    return shown ? *shown : none;
}

std::shared_ptr<cQNFilter> cFilterManager::NewFilterByType(int32_t typeId) {
    return cFilterFactory::NewFilterByType(typeId);
}

// Gives the index of the last filter rather than their number: -1 for an empty library, 2 for
// three filters. Loops must therefore include this value.
int32_t cFilterManager::CountFilters() const {
    return int32_t(Filters.size()) - 1;
}

// An index out of range gives null. Without clone the caller shares the stored filter, and changes
// to it change the library.
std::shared_ptr<cQNFilter> cFilterManager::GetFilterByIndex(int32_t index, bool clone) {
    if (index < 0 || index > CountFilters())
        return nullptr;
    const auto& filter = Filters[size_t(index)];
    return clone ? filter->Clone() : filter;
}

// Filters already in the list are tried first, and the first match wins. Only when none matches,
// and the library builds on demand, is the filter looked for there, so a lookup can do more than
// read. The result is -1 when nothing is found.
int32_t cFilterManager::FindFilterByName(const std::string& name) {
    const size_t count = Filters.size();
    for (size_t i = 0; i < count; ++i)
        if (CaseFold::Equal(Filters[i]->GetName(), name))
            return int32_t(i);
    return building_ == LibraryDocument::Building::OnDemand ? buildOnDemand(name) : -1;
}

// A filter that could not be built properly is still returned when the stored one is asked for,
// but never as a clone, so code that wants a copy to run gets null instead.
std::shared_ptr<cQNFilter> cFilterManager::GetFilterByName(const std::string& name, bool clone) {
    const int32_t index = FindFilterByName(name);
    if (index < 0 || (clone && !buildProblem(*Filters[size_t(index)]).empty()))
        return nullptr;
    return GetFilterByIndex(index, clone);
}

// Matches by identity, not by name. The entries do not keep their filters alive; one whose filter
// is gone locks to null and matches nothing.
std::string cFilterManager::buildProblem(const cQNFilter& filter) const {
    for (const Unbuilt& unbuilt : unbuildable_)
        if (unbuilt.Filter.lock().get() == &filter)
            return unbuilt.Problem;
    return {};
}

// An empty answer means either no problem or no such filter; callers that must tell these apart
// ask IsFilterAvailable.
std::string cFilterManager::GetBuildProblem(const std::string& name) {
    const int32_t index = FindFilterByName(name);
    return index < 0 ? std::string() : buildProblem(*Filters[size_t(index)]);
}

bool cFilterManager::IsFilterAvailable(const std::string& name) {
    return FindFilterByName(name) > -1;
}

std::string cFilterManager::GetFilterNotes(const std::string& name) {
    const int32_t index = FindFilterByName(name);
    return index < 0 ? std::string() : Filters[size_t(index)]->GetNotes();
}

FilterList cFilterManager::GetFiltersByName(const std::vector<std::string>& names, bool clone) {
    return GetFiltersByName(VariantList(names.begin(), names.end()), clone);
}

// Takes names and filter objects mixed and keeps their order. Unknown names are skipped, but when
// clones are wanted a single named filter with a build problem empties the whole result, so that
// no partial set is run.
FilterList cFilterManager::GetFiltersByName(const VariantList& items, bool clone) {
    FilterList found;
    for (const Variant& item : items) {
        if (item.Is<std::string>()) {
            auto filter = GetFilterByName(item.Get<std::string>(), false);
            if (filter && clone && !buildProblem(*filter).empty())
                return {};
            if (filter)
                found.push_back(std::move(filter));
        } else if (auto filter = item.ObjectAs<cQNFilter>()) {
            found.push_back(std::move(filter));
        }
    }
    return clone ? CloneFilters(found) : found;
}

VariantList cFilterManager::FiltersToVariants(const FilterList& filters) {
    return VariantList(filters.begin(), filters.end());
}

// Items that are not objects are skipped, while an object that is not a filter, or is nil, throws.
FilterList cFilterManager::VariantsToFilters(const VariantList& items) {
    FilterList filters;
    for (const Variant& item : items) {
        if (!item.Is<ObjectRef>())
            continue;
        auto filter = item.ObjectAs<cQNFilter>();
        if (!filter)
            Universals::ThrowError("An item of the list is not a filter.");
        filters.push_back(std::move(filter));
    }
    return filters;
}

FilterList cFilterManager::CloneFilters(const FilterList& filters) {
    FilterList clones;
    clones.reserve(filters.size());
    for (const auto& filter : filters) {
        if (!filter)
            Universals::ThrowError("A filter to clone is nil.");
        // A filter that cannot copy itself stops the whole set here, before any of it runs or
        // is recorded as used, instead of leaving a nil filter for those steps to meet.
        auto clone = filter->Clone();
        if (!clone)
            Universals::ThrowError("The filter \"" + filter->GetName() + "\" cannot be copied.");
        clones.push_back(std::move(clone));
    }
    return clones;
}

bool cFilterManager::VerifyName(const std::string& name) {
    return !name.empty() && name.front() != '-';
}

// A leading hyphen is refused, as it is for names, and so is any special category, compared
// without regard to case.
bool cFilterManager::VerifyCategory(const std::string& category) {
    if (category.empty() || category.front() == '-')
        return false;
    const auto special = GetSpecialCategories(false);
    return std::none_of(special.begin(), special.end(),
                        [&](const std::string& name) { return CaseFold::Equal(name, category); });
}

bool cFilterManager::admits(const cQNFilter& filter) {
    return VerifyCategory(filter.GetCategory()) && VerifyName(filter.GetName()) &&
           IsNameUnique(filter.GetName());
}

// A refused filter leaves the list untouched and sends no update.
bool cFilterManager::AddFilter(std::shared_ptr<cQNFilter> filter) {
    if (!filter || !admits(*filter))
        return false;
    Filters.push_back(std::move(filter));
    SendFiltersUpdate();
    return true;
}

FilterList cFilterManager::AddFilters(const FilterList& filters) {
    // The names are gathered once for the whole call, so that loading a large library is not
    // quadratic; the set compares as IsNameUnique does and counts the filters admitted before.
    std::set<std::string, CaseFold::Less> names;
    for (const auto& filter : Filters)
        names.insert(filter->GetName());
    FilterList refused;
    // The name is inserted last in the condition, so a filter refused for its category or name
    // does not reserve that name. Of two filters with equal names in one call, the first is
    // admitted and the second refused. Null entries are returned among the refused.
    for (const auto& filter : filters) {
        if (filter && VerifyCategory(filter->GetCategory()) && VerifyName(filter->GetName()) &&
            names.insert(filter->GetName()).second)
            Filters.push_back(filter);
        else
            refused.push_back(filter);
        Universals::Yield();
    }
    // One update covers the whole call, and it is sent even if every filter was refused.
    SendFiltersUpdate();
    return refused;
}

// Null and repeated registrations are ignored, so a listener is told once per update and one
// unregistration removes it. The pointer is not owned: a listener must unregister before it is
// destroyed.
void cFilterManager::RegisterFiltersUpdate(iFiltersUpdate* listener) {
    if (listener &&
        std::find(UpdateClients.begin(), UpdateClients.end(), listener) == UpdateClients.end())
        UpdateClients.push_back(listener);
}

void cFilterManager::UnregisterFiltersUpdate(iFiltersUpdate* listener) {
    std::erase(UpdateClients, listener);
}

void cFilterManager::SendFiltersUpdate() {
    // A listener registered during the pass is first told in the next one; one that leaves
    // during it shortens the pass instead of being read past the end.
    const size_t count = UpdateClients.size();
    for (size_t i = 0; i < count && i < UpdateClients.size(); ++i)
        UpdateClients[i]->FiltersUpdate();
}
