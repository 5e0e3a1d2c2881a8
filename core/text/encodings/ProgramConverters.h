// Opens ICU converters by name: ICU's own, and the program's tables for the encodings ICU has
// no converter for (made at build time from published mapping files, their names beginning with
// "vorlane-"), which ICU opens from the package linked into the program.
#pragma once

#include <unicode/ucnv.h>

#include <string_view>

namespace ProgramConverters {

// Whether the name is one of the program's tables rather than one ICU knows.
bool Holds(std::string_view name);

// The converter of the name, from the program's tables or ICU's; null with the error set when
// neither has it.
UConverter* Open(const char* name, UErrorCode* error);

} // namespace ProgramConverters
