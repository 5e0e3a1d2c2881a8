// Preloaded into a program under test, this makes ICU's conversion fail inside, as a converter
// short of memory would, whenever one of its two converters is the one that the environment
// variable VORLANE_FAILING_CONVERTER names: no input makes a converter fail so, yet a user can
// meet such a failure, and a test sees what the program then tells.
#include <unicode/ucnv.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#define VORLANE_QUOTED(symbol) #symbol
// ICU's headers give each function its versioned name.
#define VORLANE_NAME_OF(symbol) VORLANE_QUOTED(symbol)

namespace {

bool failing(const UConverter* converter) {
    const char* alias = std::getenv("VORLANE_FAILING_CONVERTER");
    if (!alias || !converter)
        return false;
    UErrorCode error = U_ZERO_ERROR;
    const char* wanted = ucnv_getAlias(alias, 0, &error);
    const char* name = ucnv_getName(converter, &error);
    return U_SUCCESS(error) && wanted && name && std::strcmp(wanted, name) == 0;
}

using ConvertEx = decltype(&ucnv_convertEx);

} // namespace

U_CAPI void U_EXPORT2 ucnv_convertEx(UConverter* targetCnv, UConverter* sourceCnv, char** target,
                                     const char* targetLimit, const char** source,
                                     const char* sourceLimit, UChar* pivotStart,
                                     UChar** pivotSource, UChar** pivotTarget,
                                     const UChar* pivotLimit, UBool reset, UBool flush,
                                     UErrorCode* pErrorCode) {
    if (U_SUCCESS(*pErrorCode) && (failing(targetCnv) || failing(sourceCnv))) {
        *pErrorCode = U_MEMORY_ALLOCATION_ERROR;
        return;
    }
    static const auto convert =
        reinterpret_cast<ConvertEx>(dlsym(RTLD_NEXT, VORLANE_NAME_OF(ucnv_convertEx)));
    convert(targetCnv, sourceCnv, target, targetLimit, source, sourceLimit, pivotStart, pivotSource,
            pivotTarget, pivotLimit, reset, flush, pErrorCode);
}
