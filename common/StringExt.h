// Operations on texts by character position. Positions are 1-based and count characters (code
// points of UTF-8; a byte that begins no well-formed character counts as one), lengths are in
// characters, and searches compare characters exactly. Only MergeData works on bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StringExt {

// The characters from start to finish, both included; positions outside the text are clipped.
std::string MidRange(std::string_view text, int32_t start, int32_t finish);

// The text up to the last occurrence of the delimiter found from position start on, the
// delimiter included when include is set; the text unchanged when there is none.
std::string LeftCutLast(std::string_view text, std::string_view delimiter, int32_t start,
                        bool include);

// Replaces "^0" by values[0], then "^1" by values[1] and so on, byte for byte, each on the
// result of the one before.
std::string MergeData(std::string_view templateText, const std::vector<std::string>& values);

// The position of the n-th occurrence of find, occurrences overlapping; 0 when n < 1 or there
// are fewer.
int32_t InStrNth(std::string_view text, std::string_view find, int32_t n);

// The text cut or repeated to exactly length characters; empty for an empty text.
std::string MakeStringPattern(std::string_view text, int32_t length);

// The smallest position at or after start of any one of the characters; 0 when none occurs.
int32_t FindAny(std::string_view text, std::string_view characters, int32_t start);

// True for a text of ASCII letters and digits only, not empty.
bool IsAlphaNumeric(std::string_view text);

// The first line break the text holds (CR LF, CR or LF); none when it holds no break.
std::string FirstLineBreak(std::string_view text, std::string_view none);

// The code point of each character, in order.
std::vector<int32_t> AscList(std::string_view text);

} // namespace StringExt
