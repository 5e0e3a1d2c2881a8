// Validity of UTF-8 text by the rules PCRE matches under (no overlong forms, no surrogates,
// nothing above U+10FFFF), checked once per operation so that every search can skip PCRE's own
// check.
#pragma once

#include <cstdint>

namespace regex {

// The offset of the first byte that does not start a valid sequence in [0, length), or -1 when
// the whole text is valid.
int32_t firstInvalidUtf8(const char* text, int32_t length);

} // namespace regex
