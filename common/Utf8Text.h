// Characters of UTF-8 text as the program's own code sees them: a well-formed sequence (shortest
// form, no surrogates) is one character, and so is every byte that begins none, so malformed text
// is never lost or merged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Utf8Text {

// The byte length of the well-formed sequence that text begins with, and its code point; 0 when
// the first byte begins none (or text is empty).
size_t Decode(std::string_view text, char32_t& code);

void Append(std::string& out, char32_t code);

std::vector<std::string_view> Split(std::string_view text);

} // namespace Utf8Text
