// A byte-order mark at the start of a file is a signature, not text: it names the file's
// encoding (UTF-8, or UTF-16 in either byte order), the text begins after it, and writing the
// file back in that encoding writes the mark again.
#pragma once

#include "core/text/encodings/TextEncoding.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace ByteOrderMark {

// The mark in UTF-8, as the text U+FEFF that decoding a marked file yields before its text.
inline constexpr std::string_view kUtf8 = "\xEF\xBB\xBF";

// The encoding that the first bytes of a file announce by their mark; none without one.
std::optional<TextEncoding> EncodingOf(std::string_view head);
// The same for a file's first bytes; none for a file that is not a regular file or cannot be
// read.
std::optional<TextEncoding> EncodingOf(const std::filesystem::path& file);

} // namespace ByteOrderMark
