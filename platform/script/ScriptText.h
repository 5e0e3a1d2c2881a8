// UTF-8 text operations of the script language. A character starts at every byte that is not a
// continuation byte (10xxxxxx), so counts and positions agree with each other on any bytes, valid
// or not. Comparisons and searches ignore letter case (Unicode full case folding, so that "ß"
// matches "SS"), as the language does, and the case functions map case in full (final sigma,
// ligatures); positions handed to scripts are 1-based character positions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ScriptText {

bool IsAscii(std::string_view text);
int64_t CharCount(std::string_view text);
// Byte offset of the character with 0-based index, or text.size() when there are fewer.
size_t ByteOffset(std::string_view text, int64_t charIndex);
// The byte offset of the character count characters after the one that starts at byteOffset
// (or before it), or the end (the first character) when there are fewer.
size_t SkipForward(std::string_view text, size_t byteOffset, int64_t count);
size_t SkipBackward(std::string_view text, size_t byteOffset, int64_t count);

// <0, 0 or >0, ignoring letter case.
int CompareIgnoringCase(std::string_view a, std::string_view b);

// Where a needle was found in a text: its byte offset and its byte length in the text, which
// differs from the needle's own when a character folds to one of another length (the long s
// and "s", the Kelvin sign and "k", the sharp s and "ss"). A match begins and ends between
// characters of the text.
struct Match {
    size_t At = std::string_view::npos;
    size_t Length = 0;
    bool Found() const { return At != std::string_view::npos; }
};
// The first match at or after the byte offset from, ignoring letter case. An empty needle
// matches at from.
Match FindIgnoringCase(std::string_view text, std::string_view needle, size_t from = 0);

std::string Uppercase(std::string_view text);
std::string Lowercase(std::string_view text);
// The first letter of every word in capitals, the rest in lower case.
std::string Titlecase(std::string_view text);

enum class TrimSides { Left, Right, Both };
// Removes white space (blank, tab, CR, LF, VT, FF) from the given sides.
std::string_view Trim(std::string_view text, TrimSides sides);

// Appends the character of a code point; the replacement character for a value that is none.
void AppendCodePoint(std::string& out, int64_t codePoint);
// The code point of the first character, 0 for the empty text; a malformed byte gives its value.
int64_t FirstCodePoint(std::string_view text);

} // namespace ScriptText
