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

#include "common/Result.h"
#include "core/interfaces/iFiltersUpdate.h"
#include "core/text/streams/PosixFile.h"
#include "filters/model/Variant.h"
#include "filters/model/iFilterLibrary.h"
#include "filters/model/iFilterOwner.h"
#include "filters/model/iHotTaskProvider.h"
#include "library/LibraryDocument.h"
#include "library/LibraryFileWriter.h"
#include "library/LibraryIndex.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace CommonPrefDialogs {
class iBooleanPreferences;
}
class cQNFExtractData;
class cQNFilter;
class iLibraryDialogs;
class iLibraryServices;

using FilterList = std::vector<std::shared_ptr<cQNFilter>>;

class cFilterManager : public iFilterOwner, public iHotTaskProvider, public iFilterLibrary {
public:
    // The most names the recently used list keeps before it adds one more.
    static constexpr int32_t kMaxRecentlyUsed = 50;

    // The preferences give "FavoritesToTop" (not owned; without them it reads false). The services
    // (not owned) serve the library file, the User commands and import and export; those must
    // not be called without them.
    explicit cFilterManager(CommonPrefDialogs::iBooleanPreferences* preferences = nullptr,
                            iLibraryServices* services = nullptr);

    // The library file. Open loads the library once at start-up (the shipped set on a first
    // run without a library file), takes over the listeners the services queued, tells every
    // listener and restores the recently used names; Close keeps those names in the
    // preferences. The library is stored by the commands that change it, never at shutdown.
    // Built on demand, a filter is made from the file the first time a lookup by name asks for
    // it, and problems are reported only for the items built; such a library holds only the
    // filters asked for and is never stored.
    void Open(LibraryDocument::Building building = LibraryDocument::Building::All);
    void Close();
    // Loads the library file, falling back to its two backups and then the shipped set.
    void LoadFilterLibrary();
    // Whether the last load could not read the library file and took a backup or the shipped
    // set instead. That file is the user's: nothing but a change the user makes may replace it.
    bool LoadedFromFallback() const { return loadedFromFallback_; }
    // Writes the library when it differs from the file's last known content, then rotates the
    // backups; a failure is reported and changes no file.
    void StoreFilterLibrary();

    // Editing commands. The plain ones change the library in memory and tell the listeners; those
    // named User run their dialog and store the library.
    std::string UserNewLibraryFilter();
    // A new filter that the user chose and saved in its editor, not added; null on Cancel.
    std::shared_ptr<cQNFilter> UserNewFilter();
    // The chosen filter type id, or -1; the argument is not used.
    int32_t UserSelectFilterType(int32_t type);
    std::vector<std::string> UserSelectFilter(const std::string& category,
                                              const std::string& filterName, int32_t selectionType);
    // The filter's name after editing; empty when it was not saved.
    std::string UserEditLibraryFilter(const std::string& name);
    // Edit-protected filters stay, silently.
    void DeleteFilters(const std::vector<std::string>& names);
    // Asks first when a filter refers to one of them; false when the user declined.
    bool UserDeleteFilters(const std::vector<std::string>& names);
    bool UserConfirmDeleteReferenced(const std::vector<std::string>& names);
    // Appends a copy of each filter under a free "Copy" name; answers the new names.
    std::vector<std::string> DuplicateFilters(const std::vector<std::string>& names);
    std::string DuplicateFilter(const std::string& name);
    std::vector<std::string> UserDuplicateFilters(const std::vector<std::string>& names);
    // An empty category changes nothing.
    void SetCategory(const std::vector<std::string>& names, const std::string& category);
    void UserSetFilterCategory(const std::vector<std::string>& names, std::string category);
    void SetIsFavorite(const std::vector<std::string>& names, bool favorite);
    void UserSetIsFavorite(const std::vector<std::string>& names, bool favorite);
    void ProtectFilters(const std::vector<std::string>& names, bool editProtected);
    // Nothing to prepare before the application releases the library.
    void ReadyRelease() {}

    // Import, export and the shipped filters.
    void UserExportFilters(const std::vector<std::string>& names);
    void UserImportFilters();
    void UserImportOriginals();
    // Adds the shipped filters that are newer than the library's copies.
    void UserUpgradeFilters();
    // Appends each filter or puts it in place of the library filter of its name (an
    // edit-protected one only with replaceProtected); answers the refused.
    FilterList AddFiltersReplace(const FilterList& filters, bool replaceProtected);
    // Gives each filter in turn a name free in the library and appends it, so that two filters
    // of one name both arrive; answers the refused.
    FilterList AddFiltersRename(const FilterList& filters);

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
    // A filter read but not buildable as stored gives no clone, only its own object.
    std::shared_ptr<cQNFilter> GetFilterByName(const std::string& name, bool clone) override;
    std::string GetBuildProblem(const std::string& name) override;
    bool IsNameUnique(const std::string& name);
    bool IsFilterAvailable(const std::string& name);
    // Empty when there is no such filter.
    std::string GetFilterNotes(const std::string& name);

    // Filter sets. The library's own objects, in library order.
    FilterList GetFilters() const { return Filters; }
    // The filters of the names in their order, names not in the library skipped. Clones are
    // taken to run: a name of a filter the library read but cannot build gives none at all,
    // so that nothing of the list runs.
    FilterList GetFiltersByName(const std::vector<std::string>& names, bool clone);
    // Names are looked up, filter objects taken as they are, anything else skipped; clones as
    // above.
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
    [[nodiscard]] bool AddFilter(std::shared_ptr<cQNFilter> filter) override;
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
    // The position of the first filter of that name, built first when the library builds on
    // demand; -1 when there is none.
    int32_t FindFilterByName(const std::string& name);
    // The sorted names with the favourites moved to the front, both parts keeping their order.
    std::vector<std::string> FavoritesToTop(std::vector<std::string> names);

    // The file locations; none when the preferences folder cannot be had.
    std::optional<std::filesystem::path> LocateFiltersFile();
    std::optional<std::filesystem::path> LocateFiltersBackup();
    std::optional<std::filesystem::path> LocateFiltersBackup2();
    static std::filesystem::path LocateOriginalFilters();
    // A new library document: the root with its four attributes.
    static XmlStreamer CreateFiltersStream();
    // Reads the filters of a library-format file, reporting the filters it could not read; the
    // failure says why the file could not be read at all.
    Result<FilterList> LoadFilters(const std::filesystem::path& file);
    // Writes the filters as a library-format file; false, reported, when that failed.
    bool StoreFilters(const std::filesystem::path& file, const FilterList& filters);
    // Loads one file into the library; true when it held at least one filter.
    bool LoadAFilterLibrary(const std::optional<std::filesystem::path>& file);
    // Sorts the shipped filters into those the library lacks or has an older unmodified copy
    // of, and those newer than a copy the user modified.
    static void CompareFilterSets(const FilterList& library, const FilterList& shipped,
                                  FilterList& newFilters, FilterList& modifiedFilters);

    FilterList Filters;
    std::vector<iFiltersUpdate*> UpdateClients;
    std::vector<std::string> RecentlyUsed;
    // Fails a step of every library write; for tests of interrupted stores.
    LibraryFileWriter::FaultHook StoreFault;

private:
    // The names of the filters that pass the test, ascending.
    std::vector<std::string> sortedNames(const std::function<bool(cQNFilter&)>& test) const;
    // The same with the favourites first when the preference asks for it.
    std::vector<std::string> listedNames(const std::function<bool(cQNFilter&)>& test);
    bool admits(const cQNFilter& filter);
    iLibraryServices& services();
    // The services' windows, or the answers of a run without them.
    iLibraryDialogs& dialogs();
    // Changes each library filter of those names in place, then tells the listeners.
    void changeFilters(const std::vector<std::string>& names,
                       const std::function<void(cQNFilter&)>& change);

    // The bytes of a file; raises a RuntimeException when it cannot be read.
    static std::string readWhole(const std::filesystem::path& file);
    // A library-format file as read: what it holds, and its text.
    struct FilterFile {
        LibraryDocument::Contents Contents;
        std::string Text;
    };
    // Reads a library-format file with the notice shown, reporting the items that could not be
    // read (the closing sentence says what becomes of them); the failure says why the file could
    // not be read at all, and nothing is reported for it.
    Result<FilterFile>
    readFilterFile(const std::filesystem::path& file, const std::string& unreadOutcome,
                   LibraryDocument::Building building = LibraryDocument::Building::All);
    // Tells the user that the filters of a file could not be loaded, and why.
    void reportUnloaded(const Failure& failure);
    // Loads one file into the library and keeps the items it could not take; its text is
    // handed back.
    bool loadLibraryFile(const std::optional<std::filesystem::path>& file, std::string& text);
    // Names the items of a file to build on demand. The user's library is named from its index
    // when that describes the file; otherwise the file is read whole (its text handed back) and
    // the index written anew.
    bool loadOnDemand(const std::filesystem::path& file, std::string& text);
    // Opens the library file through its index; false when the index does not serve.
    bool openIndexed(const std::filesystem::path& file);
    // Writes the index of the library file, which holds the text in that state; removes it when
    // the text cannot be indexed.
    static void writeIndex(const std::filesystem::path& file, const std::string& text,
                           const std::optional<LibraryIndex::Stamp>& stamp);
    // Builds the first item of that name that gives an admissible filter and appends it; its
    // position, or -1.
    int32_t buildOnDemand(const std::string& name);
    // The same through the index; none when the file does not hold the items the index names.
    std::optional<int32_t> buildIndexed(const std::string& name);
    // Builds the item at that position of the contents and appends it when it is an admissible
    // filter of that name; its position, or -1. The problems of reading it are reported.
    int32_t buildItem(LibraryDocument::Contents& contents, size_t position,
                      const std::string& name);
    // Shows the problems of reading a library file, ending with what becomes of those items.
    void reportProblems(const std::filesystem::path& file, const std::vector<std::string>& problems,
                        const std::string& outcome);
    // Keeps the items of a loaded file that did not enter the library, which held before filters
    // when the load began.
    void keepUnadded(const LibraryDocument::Contents& contents, const FilterList& refused,
                     size_t before);
    // The library-format text of the filters and kept items, or why they cannot be written as
    // XML.
    Result<std::string> serialize(const FilterList& filters,
                                  const std::vector<LibraryDocument::KeptItem>& kept);
    Result<> writeFilterFile(const std::filesystem::path& file, const std::string& text,
                             const LibraryFileWriter::Backups* backups);
    // Tells the user that the filters could not be saved, and why.
    void reportUnsaved(const Failure& failure);
    // Reports filters that an import or upgrade could not add.
    void reportRefused(const FilterList& refused);
    // Adds a chosen import the way the response asks.
    FilterList addChosen(const FilterList& chosen, int32_t response, bool replaceProtected);
    // Asks before adding filters that can run code or act on their own.
    bool confirmImportOfCode(const FilterList& chosen);
    // The shipped set, or none with the message given shown.
    FilterList loadShippedFilters(const std::string& failureMessage);

    CommonPrefDialogs::iBooleanPreferences* preferences_;
    iLibraryServices* services_;
    // Items of the user's library that could not be read, written back in their places.
    std::vector<LibraryDocument::KeptItem> unreadFilters_;
    // The library file's text as last read or written; a store of the same text is skipped.
    std::string storedText_;
    bool loadedFromFallback_ = false;
    LibraryDocument::Building building_ = LibraryDocument::Building::All;
    // Built on demand: the file loaded, its items, and which of them were built or tried.
    std::filesystem::path unbuiltFile_;
    LibraryDocument::Contents unbuilt_;
    std::vector<bool> tried_;
    // The library's filters that were read but cannot be built as stored, with the problem.
    struct Unbuilt {
        std::weak_ptr<cQNFilter> Filter;
        std::string Problem;
    };
    std::vector<Unbuilt> unbuildable_;
    // The problem of a library filter read but not buildable; empty for any other.
    std::string buildProblem(const cQNFilter& filter) const;
    // Opened through the index: the library file, open, the index and the positions of the
    // items built or tried; an index found wrong once is not used again.
    PosixFile indexedFile_;
    std::optional<LibraryIndex::Index> index_;
    std::set<size_t> triedIndexed_;
    bool indexRefused_ = false;
};
