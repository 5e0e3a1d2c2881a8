// The program's four file types, named as file dialogs and the program name them ("Vorlane
// Filters", "Vorlane Preferences", "Any", "Text"); a filter that names several joins the names
// with ";" ("Text;Any"). Extensions match whatever their letter case.
#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace FileTypes {

struct FileType {
    const char* name;
    const char* extensions; // separated by ";", each may begin with "."; empty: every file
};

// The QFileDialog name filters ("Text (*.txt *.text)") of the types named, joined by ";;" as
// QFileDialog takes them; the dialog matches them without regard to letter case.
QString DialogFilters(const std::string& typeNames);

// Whether the file is of the named type; false for a name that is no type.
bool IsOfType(const std::filesystem::path& file, const std::string& typeName);

} // namespace FileTypes
