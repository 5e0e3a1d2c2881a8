// Fills the filter library manager at start-up from the library file "Vorlane Filters.xml" in
// the preferences folder, or, when there is none, from the shipped set "Original Filters.xml"
// in the read-only "Libraries" folder. The manager reads and writes its own file once the
// library file's handling exists; until then this is the one place that reads it, and nothing
// here ever writes it.
#pragma once

#include <filesystem>
#include <optional>

class cFilterManager;
class ErrorReporting;

namespace StartupLibrary {

// Adds the filters of the first of the two files that exists; a file that cannot be read is
// reported (error 7) and leaves the library as it was.
void Load(cFilterManager& manager, const std::optional<std::filesystem::path>& preferencesFolder,
          ErrorReporting& reporter);

} // namespace StartupLibrary
