// Strings turned into what the string library reads: wildcard masks decoded from "*" and "\",
// and arrays of packed characters (the Int32 form of one UTF-8 character, first byte lowest).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Runemill {

// Decodes in place: "*" becomes a wildcard (mask false) that stays in the text at its place,
// "\" makes the next character literal and is dropped, a final lone "\" stays. A text of fewer
// than two characters is left as it is, so a lone "*" is an ordinary character.
void DecodeStringMask(std::string& text, std::vector<bool>& mask);

// The packed characters of a text in text order, or sorted ascending as signed values. False,
// with block emptied and count 0, for an empty text.
[[nodiscard]] bool StringToLongArray(const std::string& text, std::vector<int32_t>& block,
                                     int32_t& count, bool sorted);

} // namespace Runemill
