// The application's recent-files list and its storage in the preference "RecentFiles".
#include "app/application/PreferencesExt.h"
#include "app/application/Vorlane.h"
#include "app/application/iWindowServices.h"
#include "common/ArrayExt.h"
#include "common/CaseFold.h"
#include "common/QtText.h"

#include <QByteArray>

#include <cmath>
#include <string>
#include <system_error>

namespace {

// Used when the stored value is no usable number, such as the text "many".
constexpr int32_t kDefaultRecentFilesMax = 10;
constexpr qsizetype kBase64LineLength = 76;
// Paths containing CR or LF never enter through RecentFiles_FileOpened, so splitting at this pair
// finds the original paths again.
constexpr std::string_view kPathSeparator = "\r\n";

// Resolves links and dots to compare two paths as files. The weak form also accepts a file that no
// longer exists; if the lookup fails, the path is only tidied as text.
std::filesystem::path canonicalOf(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    return error ? file.lexically_normal() : canonical;
}

int32_t recentFilesMax() {
    const Variant stored = PreferencesExt::GetPreference("RecentFilesMax");
    if (const auto* number = stored.GetIf<int32_t>())
        return *number;
    // A fraction is cut toward zero, so 3.9 gives 3. The checks come first because converting NaN
    // or a number outside int32_t is undefined; such values get the default.
    if (const auto* number = stored.GetIf<double>())
        if (std::isfinite(*number) && std::abs(*number) < 2147483648.0)
            return int32_t(*number);
    return kDefaultRecentFilesMax;
}

// The key by which entries sort and the text of their captions: parent folder, "/", name.
std::string sortKey(const std::filesystem::path& file) {
    // Only the last folder counts: /home/u/Zed/a.txt sorts as "Zed/a.txt".
    return file.parent_path().filename().string() + "/" + file.filename().string();
}

// A stored path gives a file while it is absolute and its folder exists; the file itself may
// be gone, as after "Clear Missing" is still to come.
bool resolves(const std::filesystem::path& file) {
    std::error_code error;
    return file.is_absolute() && file.has_filename() &&
           std::filesystem::is_directory(file.parent_path(), error);
}

} // namespace

std::vector<std::filesystem::path> Vorlane::RecentFiles_GetFiles() {
    std::vector<std::filesystem::path> files = RecentFiles;
    // The member holds the oldest file first, so newest first is simply the reverse.
    if (!RecentFiles_GetSortByName())
        return {files.rbegin(), files.rend()};
    std::vector<std::string> keys;
    for (const auto& file : files)
        keys.push_back(sortKey(file));
    // keys[i] belongs to files[i], and both are ordered together. The sort works on a copy, so the
    // order of opening survives in the member.
    ArrayExt::BinarySortByKey(keys, files, CaseFold::Compare);
    return files;
}

bool Vorlane::RecentFiles_GetSortByName() {
    const Variant stored = PreferencesExt::GetPreference("RecentFilesSortByName");
    const auto* sorted = stored.GetIf<bool>();
    return sorted && *sorted;
}

void Vorlane::RecentFiles_OpenFile(const std::filesystem::path& file) {
    if (services_.Windows)
        services_.Windows->OpenFileInEditor(file);
}

void Vorlane::RecentFiles_FileOpened(const std::filesystem::path& file) {
    const std::string text = file.string();
    // A line break in a path would be taken for a separator when the stored list is split, so such
    // a file is not recorded.
    if (text.find_first_of("\r\n") != std::string::npos)
        return;
    const std::filesystem::path identity = canonicalOf(file);
    for (auto entry = RecentFiles.begin(); entry != RecentFiles.end(); ++entry) {
        if (canonicalOf(*entry) != identity)
            continue;
        // The entry keeps the spelling it was listed with, even when the file was now opened
        // through a link. The move sets no new stamp, and the return is needed because erase has
        // invalidated the loop's iterator.
        std::filesystem::path listed = std::move(*entry);
        RecentFiles.erase(entry);
        RecentFiles.push_back(std::move(listed));
        return;
    }
    const size_t limit = size_t(std::max(recentFilesMax(), 0));
    // Handled apart, since limit - 1 below would wrap around at zero. Negative limits arrive here
    // as zero as well.
    if (limit == 0) {
        RecentFiles.clear();
    } else {
        // Makes room for the new entry: with a limit of 3 and ten files, the oldest eight go, two
        // stay and the new one is the third. A lowered limit takes effect only here.
        if (RecentFiles.size() > limit - 1)
            RecentFiles.erase(RecentFiles.begin(), RecentFiles.end() - std::ptrdiff_t(limit - 1));
        // Stored as absolute, because loading drops relative paths; links and dots are left as
        // given.
        RecentFiles.push_back(std::filesystem::absolute(file));
    }
    stampRecentFiles();
}

void Vorlane::RecentFiles_ClearFiles() {
    RecentFiles.clear();
    stampRecentFiles();
}

void Vorlane::RecentFiles_ClearMissingFiles() {
    std::vector<std::filesystem::path> present;
    for (const auto& file : RecentFiles) {
        std::error_code error;
        // A directory that took the file's place counts as missing, and so does a path whose
        // lookup fails.
        if (std::filesystem::exists(file, error) && !std::filesystem::is_directory(file, error))
            present.push_back(file);
    }
    RecentFiles = std::move(present);
    stampRecentFiles();
}

RecentFilesStamp Vorlane::RecentFiles_GetLastUpdate() {
    // The first stamp is made on demand, so a caller has a value to compare with even before the
    // first change.
    if (!RecentFiles_LastUpdate)
        stampRecentFiles();
    return *RecentFiles_LastUpdate;
}

void Vorlane::stampRecentFiles() {
    // Strictly later than the stamp before, so two changes within one clock tick still count.
    RecentFilesStamp now = std::chrono::system_clock::now();
    // This also covers a clock that was set back: with a last stamp of 105 and a clock at 100, the
    // result is 106.
    if (RecentFiles_LastUpdate && now <= *RecentFiles_LastUpdate)
        now = *RecentFiles_LastUpdate + RecentFilesStamp::duration(1);
    RecentFiles_LastUpdate = now;
}

void Vorlane::LoadRecentFilesList() {
    // Cleared before the type check, so a stored value that is no text leaves an empty list.
    // Loading sets no stamp.
    RecentFiles.clear();
    const Variant stored = PreferencesExt::GetPreference("RecentFiles");
    if (!stored.IsString())
        return;
    const QByteArray encoded(stored.StringBytes().data(), qsizetype(stored.StringBytes().size()));
    // The decoder skips characters outside the Base64 alphabet, among them the line breaks that
    // StoreRecentFilesList inserts.
    const QByteArray joined = QByteArray::fromBase64(encoded);
    const QByteArray separator(kPathSeparator.data(), qsizetype(kPathSeparator.size()));
    qsizetype start = 0;
    while (start < joined.size()) {
        qsizetype end = joined.indexOf(separator, start);
        // The last path has no separator after it and runs to the end; start then passes the size
        // and the loop stops.
        if (end < 0)
            end = joined.size();
        const std::filesystem::path file(joined.mid(start, end - start).toStdString());
        if (resolves(file))
            RecentFiles.push_back(file);
        start = end + separator.size();
    }
}

void Vorlane::StoreRecentFilesList() {
    std::string joined;
    for (size_t i = 0; i < RecentFiles.size(); ++i) {
        if (i > 0)
            joined += kPathSeparator;
        joined += RecentFiles[i].string();
    }
    const QByteArray encoded = QByteArray(joined.data(), qsizetype(joined.size())).toBase64();
    std::string text;
    // 100 encoded characters give lines of 76 and 24, with one line break between them and none at
    // the end.
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) {
        if (at > 0)
            text += '\n';
        text += encoded.mid(at, kBase64LineLength).toStdString();
    }
    // Anything but a text loads as an empty list, as the empty text does; keeping it leaves the
    // preferences unchanged, so a save with nothing changed writes nothing.
    const Variant stored = PreferencesExt::GetPreference("RecentFiles");
    if (stored.StringBytes() != text)
        PreferencesExt::SetPreference("RecentFiles", text, false);
}
