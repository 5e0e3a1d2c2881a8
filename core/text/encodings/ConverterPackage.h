// The ICU data package of the program's own converter tables, which the build makes and links
// in (ConverterTables.cmake).
#pragma once

namespace ConverterPackage {

extern const unsigned char kData[];

} // namespace ConverterPackage
