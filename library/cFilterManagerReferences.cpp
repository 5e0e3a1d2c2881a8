// References across the library, the temporary extraction filter, the hot tasks and the
// recently used names.
#include "common/ArrayExt.h"
#include "common/CaseFold.h"
#include "common/Universals.h"
#include "filters/composite/cQNFExtractData.h"
#include "library/cFilterManager.h"

#include <algorithm>

// Tells whether a filter in the library names this one, not whether the name exists: a name that
// is referenced but missing also gives true.
bool cFilterManager::IsReferenced(const std::string& name) {
    for (const auto& filter : Filters) {
        if (filter->IsReferenced(name))
            return true;
        Universals::Yield();
    }
    return false;
}

std::vector<std::string> cFilterManager::GetNamesMissingReferences() {
    std::vector<std::string> names;
    for (const auto& filter : Filters) {
        if (!filter->ReferenceCheck())
            names.push_back(filter->GetName());
        Universals::Yield();
    }
    ArrayExt::BinarySort(names, false);
    return names;
}

// Lists the filters that lead into a loop as well as those that form it, since both would run
// without end.
std::vector<std::string> cFilterManager::GetNamesCircularReference() {
    std::vector<std::string> names;
    for (const auto& filter : Filters) {
        if (filter->IsCircularReference())
            names.push_back(filter->GetName());
        Universals::Yield();
    }
    ArrayExt::BinarySort(names, false);
    return names;
}

// Builds a filter for a single use and does not add it to Filters, so it appears in no list and
// cannot be found by name.
std::shared_ptr<cQNFExtractData> cFilterManager::PrepareExtractionFilter(const VariantList& items) {
    auto extraction = std::make_shared<cQNFExtractData>();
    extraction->SetCategory("Misc");
    extraction->SetFilters(items);
    extraction->SetName("Extract filters...");
    extraction->SetAfterText("\r");
    return extraction;
}

// Appends to what tasks already holds. The clones keep a running task apart from the filter in the
// library.
void cFilterManager::GetHotTasks(std::vector<std::shared_ptr<iHotTask>>& tasks) {
    for (const auto& filter : Filters) {
        if (filter->IsHotTask())
            tasks.push_back(filter->Clone());
        Universals::Yield();
    }
}

// A name already listed moves to the front in its new spelling and the length stays the same. For
// a new name the list is cut to kMaxRecentlyUsed before the insertion, so it can hold one more
// afterwards: with a limit of 50, 51 names are cut to 50 and become 51 again.
void cFilterManager::AddRecentlyUsed(const std::string& name) {
    if (name.empty())
        return;
    const auto found =
        std::find_if(RecentlyUsed.begin(), RecentlyUsed.end(),
                     [&](const std::string& used) { return CaseFold::Equal(used, name); });
    if (found != RecentlyUsed.end()) {
        RecentlyUsed.erase(found);
    } else {
        while (RecentlyUsed.size() > size_t(kMaxRecentlyUsed)) {
            RecentlyUsed.pop_back();
            Universals::Yield();
        }
    }
    RecentlyUsed.insert(RecentlyUsed.begin(), name);
}

void cFilterManager::AddRecentlyUsed(const std::vector<std::string>& names) {
    // Each name goes to the front in turn, so the last of the list ends up as the most recent.
    for (const std::string& name : names) {
        AddRecentlyUsed(name);
        Universals::Yield();
    }
}

void cFilterManager::AddRecentlyUsed(const FilterList& filters) {
    for (const auto& filter : filters) {
        AddRecentlyUsed(filter->GetName());
        Universals::Yield();
    }
}
