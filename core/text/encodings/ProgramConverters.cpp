#include "core/text/encodings/ProgramConverters.h"

#include "core/text/encodings/ConverterPackage.h"

#include <unicode/udata.h>

namespace {

constexpr std::string_view kPrefix = "vorlane-";
// The name the tables were packed under (ConverterTables.cmake).
constexpr const char* kPackage = "vorlaneconverters";

// Hands ICU the package once; the answer holds for every later open.
UErrorCode registerPackage() {
    UErrorCode error = U_ZERO_ERROR;
    udata_setAppData(kPackage, ConverterPackage::kData, &error);
    return error;
}

} // namespace

namespace ProgramConverters {

bool Holds(std::string_view name) {
    return name.starts_with(kPrefix);
}

UConverter* Open(const char* name, UErrorCode* error) {
    if (!Holds(name))
        return ucnv_open(name, error);
    static const UErrorCode registered = registerPackage();
    if (U_FAILURE(registered)) {
        *error = registered;
        return nullptr;
    }
    return ucnv_openPackage(kPackage, name, error);
}

} // namespace ProgramConverters
