/*
 * Chooses one library file, reads it whole, parses it as XML and hands the filters under "filters"
 * to the manager. Load runs these steps in order, and a RuntimeException from one of them ends in
 * a report instead of stopping start-up.
 */
#include "StartupLibrary.h"

#include "AppFolders.h"
#include "ErrorReporting.h"
#include "RuntimeException.h"
#include "XmlStreamer.h"
#include "cFilterManager.h"

#include <fstream>
#include <sstream>

namespace {

constexpr int32_t kCannotOpen = 7;

std::filesystem::path libraryFile(const std::optional<std::filesystem::path>& folder) {
    // With an error code, exists does not throw; a folder that cannot be examined counts as having
    // no file, and the shipped set is used.
    std::error_code error;
    if (folder) {
        const std::filesystem::path own = *folder / "Vorlane Filters.xml";
        if (std::filesystem::exists(own, error))
            return own;
    }
    // Existence is not tested here: a missing shipped set shows up when contentsOf fails to open
    // it.
    return AppFolders::LibrariesFolder() / "Original Filters.xml";
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw RuntimeException(kCannotOpen, "The file cannot be opened: " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

namespace StartupLibrary {

void Load(cFilterManager& manager, const std::optional<std::filesystem::path>& preferencesFolder,
          ErrorReporting& reporter) {
    const std::filesystem::path file = libraryFile(preferencesFolder);
    try {
        XmlStreamer streamer(contentsOf(file));
        VariantList items;
        streamer.GetData(streamer.GetRoot(), "filters", items);
        // The whole list is converted before AddFilters is entered, so a parsing failure adds
        // nothing.
        manager.AddFilters(cFilterManager::VariantsToFilters(items));
    } catch (const RuntimeException& e) {
        reporter.ReportError("The filter library could not be read: " + file.string(),
                             e.ErrorNumber, e.Message());
    }
}

} // namespace StartupLibrary
