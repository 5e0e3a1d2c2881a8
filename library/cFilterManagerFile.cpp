// The library file: where it and its backups lie, loading with the fallback chain, storing with
// the backups rotated, and reading and writing any file of the library format.
#include "common/AppFolders.h"
#include "common/StringExt.h"
#include "common/Universals.h"
#include "core/text/streams/PosixFile.h"
#include "filters/model/XmlStreamer.h"
#include "filters/model/cQNFilter.h"
#include "library/LibraryMessages.h"
#include "library/cFilterManager.h"
#include "library/iLibraryDialogs.h"
#include "library/iLibraryServices.h"
#include "platform/runtime/RuntimeException.h"

#include <cerrno>
#include <unordered_set>
#include <utility>

namespace {

constexpr const char* kLibraryFileName = "Vorlane Filters.xml";
constexpr const char* kBackupName = "Vorlane Filters.bak";
constexpr const char* kBackup2Name = "Vorlane Filters.bak2";
constexpr const char* kOriginalsName = "Original Filters.xml";
// A zero character separates the names in the single preference string. Names may therefore
// contain spaces, commas or line breaks without being split.
constexpr char kRecentlyUsedSeparator = '\0';
// The numbers of the failures to read a library-format file, for the callers that keep them.
constexpr int32_t kFileUnreadNumber = 7;
constexpr int32_t kFileMissingNumber = 8;

// Shows the notice while it lives.
class Notice {
public:
    Notice(iLibraryDialogs& dialogs, const char* text) : dialogs_(dialogs) {
        dialogs_.ShowNotice(text);
    }
    // Closing in the destructor takes the notice down on every way out of the scope, early returns
    // and exceptions included.
    ~Notice() { dialogs_.CloseNotice(); }
    // A copy would close the same notice a second time when destroyed, so copying is ruled out.
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

private:
    iLibraryDialogs& dialogs_;
};

// Reverses the joining done by Close. For "A", "B" and "C" the separators lie at 1 and 3, so the
// loop yields "A" and "B", and the rest from position 4 yields "C".
std::vector<std::string> splitRecentlyUsed(const std::string& joined) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t stop; (stop = joined.find(kRecentlyUsedSeparator, start)) != std::string::npos;
         start = stop + 1)
        names.push_back(joined.substr(start, stop - start));
    names.push_back(joined.substr(start));
    return names;
}

} // namespace

std::string cFilterManager::readWhole(const std::filesystem::path& file) {
    PosixFile input = PosixFile::OpenForReading(file);
    // errno is read straight after the failed open, before another call can overwrite it. The
    // exception raised here becomes a Failure in readFilterFile.
    if (!input.IsOpen())
        raiseFileSystemError(errno, file);
    std::string text(size_t(loadableLength(input)), '\0');
    input.Read(text.data(), text.size());
    return text;
}

std::optional<std::filesystem::path> cFilterManager::LocateFiltersFile() {
    const auto folder = services().LocatePreferencesFolder();
    return folder ? std::optional(*folder / kLibraryFileName) : std::nullopt;
}

std::optional<std::filesystem::path> cFilterManager::LocateFiltersBackup() {
    const auto folder = services().LocatePreferencesFolder();
    return folder ? std::optional(*folder / kBackupName) : std::nullopt;
}

std::optional<std::filesystem::path> cFilterManager::LocateFiltersBackup2() {
    const auto folder = services().LocatePreferencesFolder();
    return folder ? std::optional(*folder / kBackup2Name) : std::nullopt;
}

// The shipped set lies in the application's libraries folder, not among the preferences, so it can
// be located even when the preferences folder cannot.
std::filesystem::path cFilterManager::LocateOriginalFilters() {
    return AppFolders::LibrariesFolder() / kOriginalsName;
}

XmlStreamer cFilterManager::CreateFiltersStream() {
    return LibraryDocument::NewStream();
}

void cFilterManager::Open(LibraryDocument::Building building) {
    // Set before anything is loaded, because loadLibraryFile chooses between reading the whole
    // file and building on demand by this value.
    building_ = building;
    const Variant firstRun = services().GetPreference("FirstRun");
    const auto file = LocateFiltersFile();
    std::error_code error;
    // The shipped set is loaded directly only when the preference is a true boolean and no library
    // file exists. An existing file is loaded even on a first run, so the user's filters are not
    // passed over.
    if (firstRun.Is<bool>() && firstRun.Get<bool>() &&
        (!file || !std::filesystem::exists(*file, error)))
        LoadAFilterLibrary(LocateOriginalFilters());
    else
        LoadFilterLibrary();
    // The queued listeners are registered after the load and before the update, so one call tells
    // them all about the complete library.
    for (iFiltersUpdate* listener : services().GetFiltersUpdateQueue()) {
        RegisterFiltersUpdate(listener);
        Universals::Yield();
    }
    services().ClearFiltersUpdateQueue();
    SendFiltersUpdate();
    const Variant recent = services().GetPreference("RecentlyUsedFilters");
    if (recent.IsString())
        RecentlyUsed = splitRecentlyUsed(recent.StringBytes());
}

void cFilterManager::Close() {
    std::string joined;
    // The separator goes before every name but the first, so none trails at the end and
    // splitRecentlyUsed gets back the same names.
    for (size_t i = 0; i < RecentlyUsed.size(); ++i) {
        if (i > 0)
            joined += kRecentlyUsedSeparator;
        joined += RecentlyUsed[i];
    }
    services().SetPreference("RecentlyUsedFilters", joined);
}

void cFilterManager::LoadFilterLibrary() {
    // A library read from the user's own files is stored again only once it has changed, so a
    // backup in use does not replace the main file until the user edits something.
    std::string text;
    loadedFromFallback_ = false;
    // storedText_ is set only after a successful load, since later stores are compared with it to
    // decide whether the library has changed.
    if (loadLibraryFile(LocateFiltersFile(), text)) {
        storedText_ = std::move(text);
        return;
    }
    loadedFromFallback_ = true;
    services().ShowMessage(LibraryMessages::kMainFileFailed);
    // The second backup is tried only when the first fails to load. The first that succeeds ends
    // the search, and its text becomes the one later stores are compared with.
    for (const auto& backup : {LocateFiltersBackup(), LocateFiltersBackup2()}) {
        if (loadLibraryFile(backup, text)) {
            storedText_ = std::move(text);
            services().ShowMessage(LibraryMessages::kLoadedFromBackup);
            services().RevealPreferencesFolder();
            return;
        }
    }
    services().ShowMessage(LibraryMessages::kBackupsFailed);
    // LoadAFilterLibrary drops the text it reads, so storedText_ does not take on the shipped
    // set's text. The next store is therefore not skipped merely because the library still equals
    // that set.
    LoadAFilterLibrary(LocateOriginalFilters());
    services().RevealPreferencesFolder();
}

bool cFilterManager::LoadAFilterLibrary(const std::optional<std::filesystem::path>& file) {
    std::string text;
    return loadLibraryFile(file, text);
}

bool cFilterManager::loadLibraryFile(const std::optional<std::filesystem::path>& file,
                                     std::string& text) {
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) {
        // With no location at all the message ends without a file name. The false result lets
        // LoadFilterLibrary go on to the next file.
        services().ShowMessage(std::string(LibraryMessages::kFileNotFound) +
                               (file ? file->filename().string() : std::string()));
        return false;
    }
    if (building_ == LibraryDocument::Building::OnDemand)
        return loadOnDemand(*file, text);
    Result<FilterFile> read = readFilterFile(*file, LibraryMessages::kUnreadKeptInLibrary);
    if (!read) {
        reportUnloaded(*read.Failure);
        return false;
    }
    text = std::move(read.Value.Text);
    const LibraryDocument::Contents& contents = read.Value.Contents;
    // A readable file without a single filter counts as not loaded, so the caller falls back just
    // as for a damaged one. The kept items are left as they were.
    if (contents.Filters.empty())
        return false;
    // Taken before AddFilters appends anything. keepUnadded needs the old count to work out where
    // the kept items belong.
    const size_t before = Filters.size();
    const FilterList refused = AddFilters(contents.Filters);
    keepUnadded(contents, refused, before);
    // FilterProblems runs parallel to Filters, with an empty string for a filter that can be
    // built. The records hold weak pointers, so they do not keep a deleted filter alive.
    for (size_t i = 0; i < contents.Filters.size(); ++i)
        if (!contents.FilterProblems[i].empty())
            unbuildable_.push_back({contents.Filters[i], contents.FilterProblems[i]});
    if (!refused.empty())
        services().ShowMessage(LibraryMessages::kSomeNotImported);
    return true;
}

void cFilterManager::keepUnadded(const LibraryDocument::Contents& contents,
                                 const FilterList& refused, size_t before) {
    // What the library did not take stays in its file: unreadable items and refused filters are
    // written back where they stood, after the library filters that preceded them.
    std::vector<bool> kept(contents.Items.size(), false);
    for (size_t position : contents.Unread)
        kept[position] = true;
    std::unordered_set<const cQNFilter*> refusedFilters;
    // Refused filters are matched by object, not by name. Of two filters with the same name in one
    // file, only the one actually refused is kept aside.
    for (const auto& filter : refused)
        refusedFilters.insert(filter.get());
    for (size_t i = 0; i < contents.Filters.size(); ++i)
        if (refusedFilters.contains(contents.Filters[i].get()))
            kept[contents.Positions[i]] = true;
    unreadFilters_.clear();
    // Counts the library filters standing before the current item. For the items filter,
    // unreadable, filter, refused, filter, loaded into an empty library, the unreadable one gets
    // position 1 and the refused one position 2. DeleteFilters later lowers these positions as
    // filters go.
    size_t added = before;
    for (size_t position = 0; position < kept.size(); ++position) {
        if (kept[position])
            unreadFilters_.push_back(LibraryDocument::Keep(contents.Items[position], added));
        else
            ++added;
    }
}

// Nothing enters the library here. Items that could not be read are reported as left out, not kept
// for writing back as loadLibraryFile does.
Result<FilterList> cFilterManager::LoadFilters(const std::filesystem::path& file) {
    Result<FilterFile> read = readFilterFile(file, LibraryMessages::kUnreadLeftOut);
    if (!read)
        return *read.Failure;
    return std::move(read.Value.Contents.Filters);
}

Result<cFilterManager::FilterFile>
cFilterManager::readFilterFile(const std::filesystem::path& file, const std::string& unreadOutcome,
                               LibraryDocument::Building building) {
    std::error_code error;
    // A missing file has its own failure number, so callers can tell it from one that exists but
    // could not be read.
    if (!std::filesystem::exists(file, error))
        return Failure{kFileMissingNumber, LibraryMessages::kFileDoesNotExist};
    FilterFile read;
    {
        // The inner scope ends the notice before reportProblems shows its message, so the loading
        // notice is not still up while the user reads it.
        const Notice notice(dialogs(), LibraryMessages::kLoadingNotice);
        try {
            read.Text = readWhole(file);
        } catch (const RuntimeException& e) {
            return Failure{kFileUnreadNumber, e.Message()};
        }
        Result<LibraryDocument::Contents> contents =
            resultOf<LibraryDocument::Contents>([&](LibraryDocument::Contents& value) {
                value = LibraryDocument::Read(read.Text, building);
            });
        if (!contents)
            return *contents.Failure;
        read.Contents = std::move(contents.Value);
    }
    reportProblems(file, read.Contents.Problems, unreadOutcome);
    return read;
}

void cFilterManager::reportUnloaded(const Failure& failure) {
    services().ReportError(LibraryMessages::kCannotLoad, failure.Number, failure.Message);
}

// One message covers the whole file: its name without the folder, one problem to a line, then the
// outcome after a paragraph break. Without problems nothing is shown.
void cFilterManager::reportProblems(const std::filesystem::path& file,
                                    const std::vector<std::string>& problems,
                                    const std::string& outcome) {
    if (problems.empty())
        return;
    std::string report =
        StringExt::MergeData(LibraryMessages::kUnreadFilters, {file.filename().string()});
    for (const std::string& problem : problems)
        report += "\n" + problem;
    services().ShowMessage(report + LibraryMessages::kParagraph + outcome);
}

void cFilterManager::StoreFilterLibrary() {
    const auto file = LocateFiltersFile();
    // A library built on demand lacks the filters nobody asked for.
    if (!file || building_ == LibraryDocument::Building::OnDemand)
        return;
    const Notice notice(dialogs(), LibraryMessages::kSavingNotice);
    // The whole text is made in memory before any file is touched, so a filter that cannot be
    // written as XML leaves the library file and its backups as they were.
    Result<std::string> text = serialize(Filters, unreadFilters_);
    if (!text)
        return reportUnsaved(*text.Failure);
    // Skipping an unchanged library also spares the backups: rotating them for identical text
    // would push out an older state for nothing.
    if (text.Value == storedText_)
        return;
    const LibraryFileWriter::Backups backups{*LocateFiltersBackup(), *LocateFiltersBackup2()};
    if (const Result<> written = writeFilterFile(*file, text.Value, &backups); !written)
        return reportUnsaved(*written.Failure);
    // The index follows the write because its stamp is taken from the file as it now stands. A
    // stamp taken earlier would describe the previous file.
    writeIndex(*file, text.Value, LibraryIndex::StampOf(*file));
    // Updated only after the write succeeded. After a failure the old text remains, so the next
    // store sees a difference and tries again.
    storedText_ = std::move(text.Value);
}

// Unlike StoreFilterLibrary, this writes just the given filters, without the kept items, backups
// or an index, and leaves storedText_ alone because the file is not treated as the library's own.
bool cFilterManager::StoreFilters(const std::filesystem::path& file, const FilterList& filters) {
    const Notice notice(dialogs(), LibraryMessages::kSavingNotice);
    const Result<std::string> text = serialize(filters, {});
    // A failure to make the text is carried over into written, so either failure leads to the same
    // single report and a false result.
    const Result<> written =
        text ? writeFilterFile(file, text.Value, nullptr) : Result<>(*text.Failure);
    if (!written)
        reportUnsaved(*written.Failure);
    return bool(written);
}

Result<std::string> cFilterManager::serialize(const FilterList& filters,
                                              const std::vector<LibraryDocument::KeptItem>& kept) {
    try {
        return LibraryDocument::Write(filters, kept);
    } catch (const RuntimeException& e) {
        return failureOf(e);
    }
}

// Null backups mean that no rotation is asked for, as StoreFilters does. A RuntimeException
// becomes a failed Result, which leaves the reporting to the caller; other exceptions pass
// through.
Result<> cFilterManager::writeFilterFile(const std::filesystem::path& file,
                                         const std::string& text,
                                         const LibraryFileWriter::Backups* backups) {
    try {
        LibraryFileWriter::Write(file, text, backups, StoreFault);
        return {};
    } catch (const RuntimeException& e) {
        return failureOf(e);
    }
}

void cFilterManager::reportUnsaved(const Failure& failure) {
    // The number reported is 6 whatever failure.Number holds; only the message tells the causes
    // apart.
    services().ReportError(LibraryMessages::kCannotSave, 6, failure.Message);
}
