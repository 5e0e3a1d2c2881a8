// The encoding codes that stored strings carry in their "encoding" attribute (the classic Mac
// text-encoding values) and the conversion of stored legacy text to the program's UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace StoredEncoding {

constexpr int32_t kUTF8 = 134217984;
constexpr int32_t kMacRoman = 0;
constexpr int32_t kISOLatin1 = 0x0201;
constexpr int32_t kWindowsLatin1 = 0x0500;
constexpr int32_t kASCII = 0x0600;

// The text as UTF-8 when the code names an encoding the program reads (UTF-8 text is taken as it
// is); none for any other code.
std::optional<std::string> ToUtf8(int32_t code, std::string_view bytes);

// Mac Roman bytes as UTF-8: every byte is one character.
std::string MacRomanToUtf8(std::string_view bytes);

} // namespace StoredEncoding
