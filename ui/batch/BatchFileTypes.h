// Which files a batch window takes as "Text": an extension txt or text in any letter case, or a
// file that the shared MIME database, by name and then by content, types as text/plain or a
// type that inherits from it.
#pragma once

#include <QString>

#include <filesystem>

namespace BatchFileTypes {

bool IsTextFile(const std::filesystem::path& file);

// The file dialog's name filter: "Any" when any type is allowed, else "Text" with the name
// patterns of the text types.
QString DialogFilter(bool anyType);

} // namespace BatchFileTypes
