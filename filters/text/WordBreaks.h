// The characters that end a word: the control characters 1 to 31, the space and the punctuation
// that closes a word in running text. Whole-word matching and word selection share this set.
#pragma once

#include <string_view>

inline constexpr std::string_view kWordBreakCharacters =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"
    " ,.?;:";
