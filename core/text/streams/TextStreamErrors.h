// The numbered errors of the text block stream; each message names an encoding by its display
// name.
#pragma once

#include "core/text/encodings/TextEncoding.h"

#include <unicode/utypes.h>

namespace TextStreamErrors {

[[noreturn]] void FileDoesNotExist();
// code: the system's reason.
[[noreturn]] void StreamNotOpened(int code);
[[noreturn]] void NoConverter(const TextEncoding& encoding);
[[noreturn]] void Unencodable(char32_t character, const TextEncoding& encoding);
[[noreturn]] void InvalidUtf8(const TextEncoding& encoding);
[[noreturn]] void BadRange();
// Text buffers hold UTF-8; a stream refuses to read into or write from any other.
[[noreturn]] void BlockNotUtf8(const TextEncoding& encoding);
// The converter failed for a reason of its own, which the message says in plain words.
[[noreturn]] void ConversionFailed(const TextEncoding& encoding, UErrorCode reason);

} // namespace TextStreamErrors
