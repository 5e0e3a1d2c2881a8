/*
 * Turns stored legacy text into UTF-8 through ICU's converters, choosing the source encoding by
 * its code.
 */
#include "filters/model/StoredEncoding.h"

#include <unicode/ucnv.h>

#include <vector>

namespace StoredEncoding {

namespace {

std::string convert(const char* from, std::string_view bytes) {
    if (bytes.empty())
        return {};
    // A character of these single-byte encodings never takes more than 3 UTF-8 bytes.
    std::vector<char> out(bytes.size() * 3 + 1);
    // ICU calls do nothing when the status passed in already holds an error, so it must start
    // clear.
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_convert("UTF-8", from, out.data(), int32_t(out.size()),
                                        bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    // The length counts the converted bytes alone, without the terminator or the unused rest of
    // the buffer.
    return std::string(out.data(), size_t(length));
}

} // namespace

// Only an unknown code answers none; a known code whose conversion fails answers an empty text.
std::optional<std::string> ToUtf8(int32_t code, std::string_view bytes) {
    switch (code) {
    case kUTF8:
        return std::string(bytes);
    case kMacRoman:
        return convert("macintosh", bytes);
    case kISOLatin1:
        return convert("ISO-8859-1", bytes);
    case kWindowsLatin1:
        return convert("windows-1252", bytes);
    case kASCII:
        return convert("US-ASCII", bytes);
    default:
        return std::nullopt;
    }
}

std::string MacRomanToUtf8(std::string_view bytes) {
    return convert("macintosh", bytes);
}

} // namespace StoredEncoding
