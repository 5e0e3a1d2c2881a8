// Validity of UTF-8 text by the rules PCRE matches under (no overlong forms, no surrogates,
// nothing above U+10FFFF), checked once per state of a text so that every search can skip PCRE's
// own check.
#pragma once

#include <cstdint>
#include <string_view>

namespace regex {

// The offset of the first byte that does not start a valid sequence in [0, length), or -1 when
// the whole text is valid. A large text is checked in shares on several threads, native ones of
// the library's workers that only read the text.
int32_t firstInvalidUtf8(const char* text, int32_t length);

// The same answer for [0, finish) of text (0 <= finish <= its size). For a state of a text named
// by generation (a text buffer's write generation, never given to two states) the length of the
// valid start of the text is remembered, so that repeated calls on an unchanged text check each
// byte once; generation 0 names no state and the range is checked in full.
int32_t firstInvalidUtf8(std::string_view text, int32_t finish, uint64_t generation);

// Records that [0, validEnd) of the text in the state named by generation is valid UTF-8, as a
// caller that made that state out of valid pieces knows, so that a search of it on this thread
// does not check those bytes again. Generation 0 names no state and is not recorded.
void rememberValidUtf8(uint64_t generation, int32_t validEnd);

} // namespace regex
