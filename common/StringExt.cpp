/*
 * Searches, cuts and fills texts by character position. Most functions wrap the bytes in a
 * CharacterText, whose positions start at 1, so that 0 can mean "not found" throughout. Results
 * are returned as strings of their own, not as views into the argument.
 */
#include "common/StringExt.h"

#include "common/CharacterText.h"
#include "common/Utf8Text.h"

#include <algorithm>

namespace StringExt {

std::string MidRange(std::string_view text, int32_t start, int32_t finish) {
    return std::string(CharacterText(text).Mid(start, finish));
}

std::string LeftCutLast(std::string_view text, std::string_view delimiter, int32_t start,
                        bool include) {
    const CharacterText characters(text);
    if (start > characters.Length())
        return std::string(text);
    int32_t last = 0;
    // Each search starts one character after the last hit, so overlapping delimiters are seen too.
    for (int32_t found = characters.Find(delimiter, start); found != 0;
         found = characters.Find(delimiter, found + 1))
        last = found;
    if (last == 0)
        return std::string(text);
    // In "/x/y/z" the last "/" is at 5: the cut ends at 5 with the delimiter and at 4 without it.
    const int32_t finish = include ? last + CharacterLength(delimiter) - 1 : last - 1;
    return std::string(characters.Mid(1, finish));
}

std::string MergeData(std::string_view templateText, const std::vector<std::string>& values) {
    std::string text(templateText);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string placeholder = std::string("^").append(std::to_string(i));
        std::string merged;
        size_t from = 0;
        for (size_t hit = text.find(placeholder); hit != std::string::npos;
             hit = text.find(placeholder, from)) {
            // The search goes on behind the placeholder in the old text, so a value holding its
            // own placeholder is not expanded again and the loop ends. Later numbers do search the
            // inserted values.
            merged.append(text, from, hit - from).append(values[i]);
            from = hit + placeholder.size();
        }
        text = merged.append(text, from);
    }
    return text;
}

int32_t InStrNth(std::string_view text, std::string_view find, int32_t n) {
    if (n < 1)
        return 0;
    const CharacterText characters(text);
    int32_t found = characters.Find(find, 1);
    // Moving on by one character makes occurrences overlap: "aa" is found in "aaa" at 1 and 2.
    for (int32_t count = 1; found != 0 && count < n; ++count)
        found = characters.Find(find, found + 1);
    return found;
}

std::string MakeStringPattern(std::string_view text, int32_t length) {
    const CharacterText characters(text);
    const int32_t textLength = characters.Length();
    // An empty text must leave here, as its length is the divisor below.
    if (textLength == 0 || length <= 0)
        return {};
    std::string pattern;
    // For "ab" and length 5 this adds two whole copies; the remainder 1 then adds "a".
    for (int32_t whole = length / textLength; whole > 0; --whole)
        pattern.append(text);
    return pattern.append(characters.Mid(1, length % textLength));
}

int32_t FindAny(std::string_view text, std::string_view characters, int32_t start) {
    const CharacterText searched(text);
    int32_t first = 0;
    for (const std::string_view character : Utf8Text::Split(characters)) {
        const int32_t found = searched.Find(character, start);
        // 0 means this character does not occur, so it must not win as the smallest position.
        if (found != 0 && (first == 0 || found < first))
            first = found;
    }
    return first;
}

bool IsAlphaNumeric(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

std::vector<int32_t> AscList(std::string_view text) {
    std::vector<int32_t> codes;
    for (const std::string_view character : Utf8Text::Split(text)) {
        char32_t code = 0;
        // A byte that decodes to nothing gives its own value; the cast keeps bytes from 0x80 up
        // from turning negative.
        if (Utf8Text::Decode(character, code) == 0)
            code = static_cast<unsigned char>(character.front());
        codes.push_back(int32_t(code));
    }
    return codes;
}

std::string FirstLineBreak(std::string_view text, std::string_view none) {
    const size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return std::string(none);
    // CR LF is tested before the single characters, so that a pair is not reported as a lone CR.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
        return "\r\n";
    return std::string(1, text[at]);
}

} // namespace StringExt
