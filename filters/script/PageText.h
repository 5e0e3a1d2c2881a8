// A fetched page's bytes made UTF-8 text for a script.
#pragma once

#include "core/text/encodings/TextEncoding.h"

#include <string>
#include <string_view>

namespace PageText {

// The bytes decoded from the encoding into UTF-8; bytes that are invalid in it become U+FFFD.
// Bytes in an encoding that this system cannot convert are taken as UTF-8.
std::string ToUtf8(std::string_view bytes, const TextEncoding& encoding);

} // namespace PageText
