// Import, export, the shipped filters and the upgrade: filters travel as files of the library
// format and enter the library under new names or in place of same-named filters.
#include "common/CaseFold.h"
#include "common/Universals.h"
#include "filters/composite/cQNFMultiFilter.h"
#include "filters/model/FilterTypes.h"
#include "filters/model/cQNFilter.h"
#include "library/LibraryMessages.h"
#include "library/cFilterManager.h"
#include "library/iLibraryDialogs.h"
#include "library/iLibraryServices.h"

#include <algorithm>

namespace {

// The error number handed to ReportError when an import leaves filters out; reportRefused uses the
// same one for plain imports, shipped filters and upgrades.
constexpr int32_t kRefusedNumber = 11;

// A filter whose XML type is not in the type table gives a null type and counts as running no
// script.
bool isBasicScript(const cQNFilter& filter) {
    const FilterType* type = FilterTypes::ByXmlType(filter.GetXmlType());
    return type && type->TypeId == FilterTypeId::kBasicScript;
}

// Whether the filter runs a script itself or through a member it carries; members named from
// the library run what the library already holds.
bool carriesScript(cQNFilter& filter) {
    if (isBasicScript(filter))
        return true;
    const auto* multi = dynamic_cast<const cQNFMultiFilter*>(&filter);
    if (!multi)
        return false;
    // The search goes down through nested multi filters, so a script inside a multi filter inside
    // another is found too. A member given as a name yields no filter object from ObjectAs and is
    // passed over.
    for (const Variant& member : multi->GetFilters())
        if (const auto local = member.ObjectAs<cQNFilter>(); local && carriesScript(*local))
            return true;
    return false;
}

} // namespace

// The lookup without cloning hands over the library's own filters, and names it does not find are
// left out. If none is found, no file is written even though the user has picked one.
void cFilterManager::UserExportFilters(const std::vector<std::string>& names) {
    const auto file = dialogs().AskSaveFiltersFile(LibraryMessages::kExportName);
    if (!file)
        return;
    const FilterList filters = GetFiltersByName(names, false);
    if (!filters.empty())
        StoreFilters(*file, filters);
}

// Nothing in the library changes until the user has picked a file, chosen filters from it and
// answered the question about code. Each earlier way out leaves both the library and its file
// untouched.
void cFilterManager::UserImportFilters() {
    const auto file = dialogs().AskOpenFiltersFile();
    if (!file)
        return;
    const Result<FilterList> filters = LoadFilters(*file);
    if (!filters)
        return reportUnloaded(*filters.Failure);
    if (filters.Value.empty())
        return;
    // The dialog sets this through a reference. Cancelling is recognised by the empty list it
    // returns and not by this value, since addChosen treats everything except kImportReplace as a
    // request to rename.
    int32_t response = iLibraryDialogs::kImportCancel;
    const FilterList chosen = dialogs().ChooseImportFilters(filters.Value, response);
    if (chosen.empty() || !confirmImportOfCode(chosen))
        return;
    // With false, an edit-protected filter of the library keeps its place and the same-named
    // import is reported as refused. The library is stored afterwards even when some were refused.
    reportRefused(addChosen(chosen, response, false));
    StoreFilterLibrary();
}

// Returns true without asking when no chosen filter carries a script or has a hot trigger set. A
// filter with both is listed twice, one line for each reason.
bool cFilterManager::confirmImportOfCode(const FilterList& chosen) {
    // Filters are code (D31): the user sees which ones can act and answers before any is added.
    std::string listed;
    for (const auto& filter : chosen) {
        const auto trigger = filter->GetHotTrigger();
        if (carriesScript(*filter))
            listed += "\n\"" + filter->GetName() + "\" " + LibraryMessages::kCarriesScript;
        if (trigger && trigger->HasTrigger())
            listed += "\n\"" + filter->GetName() + "\" " + LibraryMessages::kHasHotTrigger;
    }
    return listed.empty() || dialogs().AskToProceed(LibraryMessages::kImportCode + listed +
                                                    LibraryMessages::kParagraph +
                                                    LibraryMessages::kImportCodeQuestion);
}

FilterList cFilterManager::addChosen(const FilterList& chosen, int32_t response,
                                     bool replaceProtected) {
    return response == iLibraryDialogs::kImportReplace ? AddFiltersReplace(chosen, replaceProtected)
                                                       : AddFiltersRename(chosen);
}

// Gives one message for the whole list, however many filters were refused, and none for an empty
// list.
void cFilterManager::reportRefused(const FilterList& refused) {
    if (!refused.empty())
        services().ReportError(LibraryMessages::kSomeNotImported, kRefusedNumber, "");
}

// MakeUniqueName works on the filter passed in, so the caller's filter may carry a new name
// afterwards. Listeners are told once, after the loop, and not for each filter.
FilterList cFilterManager::AddFiltersRename(const FilterList& filters) {
    // Each filter is named and appended before the next is named, so a second filter of the
    // same name finds the first in the library and takes the next number (D82).
    FilterList refused;
    for (const auto& filter : filters) {
        // A filter left without a free name is refused like any other it cannot take.
        if (filter->MakeUniqueName() && admits(*filter))
            Filters.push_back(filter);
        else
            refused.push_back(filter);
        Universals::Yield();
    }
    SendFiltersUpdate();
    return refused;
}

// A replaced filter's successor takes over its index, so the order of the library stays as it was.
// If two filters in the list share a name, the second meets the first in the library and replaces
// it, unless the first is edit-protected and replaceProtected is false.
FilterList cFilterManager::AddFiltersReplace(const FilterList& filters, bool replaceProtected) {
    FilterList refused;
    for (const auto& filter : filters) {
        Universals::Yield();
        if (!VerifyCategory(filter->GetCategory()) || !VerifyName(filter->GetName())) {
            refused.push_back(filter);
            continue;
        }
        // The index is looked up after the yield and used before the next one, because other work
        // may change Filters while control is handed over.
        const int32_t index = FindFilterByName(filter->GetName());
        if (index < 0)
            Filters.push_back(filter);
        else if (replaceProtected || !Filters[size_t(index)]->GetEditProtected())
            Filters[size_t(index)] = filter;
        else
            refused.push_back(filter);
    }
    SendFiltersUpdate();
    return refused;
}

// Returns an empty list when there is nothing to offer, and the user has then already seen
// failureMessage, so callers just return. A file that exists but cannot be loaded is first
// reported with its own reason.
FilterList cFilterManager::loadShippedFilters(const std::string& failureMessage) {
    const std::filesystem::path file = LocateOriginalFilters();
    std::error_code error;
    Result<FilterList> shipped;
    // The overload taking an error code returns false instead of throwing when the path cannot be
    // examined, so that case ends in failureMessage like a missing file.
    if (std::filesystem::is_regular_file(file, error))
        shipped = LoadFilters(file);
    if (!shipped)
        reportUnloaded(*shipped.Failure);
    if (shipped.Value.empty())
        services().ShowMessage(failureMessage);
    return shipped.Value;
}

void cFilterManager::UserImportOriginals() {
    services().ShowMessage(LibraryMessages::kOriginalsIntro);
    const FilterList shipped = loadShippedFilters(LibraryMessages::kOriginalsMissing);
    if (shipped.empty())
        return;
    int32_t response = iLibraryDialogs::kImportCancel;
    const FilterList chosen = dialogs().ChooseImportFilters(shipped, response);
    if (chosen.empty())
        return;
    // Passing true lets a shipped filter take the place of an edit-protected one, which
    // UserImportFilters does not allow. It matters just for a replacing import, as renaming leaves
    // the library's filters alone.
    reportRefused(addChosen(chosen, response, true));
    StoreFilterLibrary();
}

// Appends to the two output lists and leaves them as they are when either input is empty. A
// shipped filter the library lacks is new. One with a later date than its namesake goes to
// modified if the user changed that namesake, otherwise to new. One of the same or an earlier date
// goes to neither, so the library's filter stays.
void cFilterManager::CompareFilterSets(const FilterList& library, const FilterList& shipped,
                                       FilterList& newFilters, FilterList& modifiedFilters) {
    if (library.empty() || shipped.empty())
        return;
    for (const auto& filter : shipped) {
        Universals::Yield();
        const auto found = std::find_if(library.begin(), library.end(), [&](const auto& own) {
            return CaseFold::Equal(own->GetName(), filter->GetName());
        });
        if (found == library.end())
            newFilters.push_back(filter);
        else if (filter->GetDateModified() > (*found)->GetDateModified())
            ((*found)->GetIsUserModified() ? modifiedFilters : newFilters).push_back(filter);
    }
}

void cFilterManager::UserUpgradeFilters() {
    services().ShowMessage(LibraryMessages::kUpgradeIntro);
    const FilterList shipped =
        loadShippedFilters(std::string(LibraryMessages::kUpgradeFailed) +
                           LibraryMessages::kParagraph + LibraryMessages::kOriginalsIntro);
    if (shipped.empty())
        return;
    FilterList newFilters;
    FilterList modified;
    // The comparison must come before the first addition: it sorts the shipped filters by what the
    // library held before the upgrade. The new ones then go in without a choice, while those that
    // would overwrite the user's changes are offered in a dialog.
    CompareFilterSets(Filters, shipped, newFilters, modified);
    if (!newFilters.empty())
        reportRefused(AddFiltersReplace(newFilters, true));
    // Declared outside the block because the decision to store at the end needs it: the library is
    // written once for both steps, and not at all if neither had filters to add.
    FilterList chosen;
    if (!modified.empty()) {
        services().ShowMessage(std::string(LibraryMessages::kUpgradeModified) +
                               LibraryMessages::kParagraph +
                               LibraryMessages::kUpgradeModifiedLater);
        int32_t response = iLibraryDialogs::kImportCancel;
        chosen = dialogs().ChooseImportFilters(modified, response);
        if (!chosen.empty())
            reportRefused(addChosen(chosen, response, true));
    }
    if (!newFilters.empty() || !chosen.empty())
        StoreFilterLibrary();
}
