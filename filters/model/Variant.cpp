/*
 * Returns string bytes by reference; the empty fallback is static to outlive the call.
 */
#include "filters/model/Variant.h"

const std::string& Variant::StringBytes() const {
    static const std::string empty;
    if (const auto* text = GetIf<std::string>())
        return *text;
    if (const auto* bytes = GetIf<ByteString>())
        return bytes->Bytes;
    return empty;
}
