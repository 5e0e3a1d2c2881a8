/*
 * Finds word boundaries by scanning bytes in two passes, one over breaks and one over word
 * characters; the order of the passes is what tells the three searches apart. Offsets are clamped
 * to the text first, so one outside it counts as its start or end.
 */
#include "ui/editor/control/EditorWords.h"

#include <algorithm>

namespace EditorWords {

const std::string& Breaks() {
    static const std::string breaks = [] {
        std::string set;
        for (char code = 1; code < 32; ++code)
            set += code;
        return set + " ,.?;:";
    }();
    return breaks;
}

bool IsBreak(char byte) {
    return byte != '\0' && Breaks().find(byte) != std::string::npos;
}

namespace {

// Skips bytes for as long as their being a break equals the flag: true passes over breaks, false
// over a word.
int32_t skipForward(std::string_view text, int32_t offset, bool breaks) {
    const int32_t size = int32_t(text.size());
    while (offset < size && IsBreak(text[size_t(offset)]) == breaks)
        ++offset;
    return offset;
}

int32_t skipBack(std::string_view text, int32_t offset, bool breaks) {
    while (offset > 0 && IsBreak(text[size_t(offset) - 1]) == breaks)
        --offset;
    return offset;
}

int32_t clamped(std::string_view text, int32_t offset) {
    return std::clamp(offset, 0, int32_t(text.size()));
}

} // namespace

// In "ab, cd" from 0, the word ends at 2 and the breaks at 4, so the answer is 4.
int32_t NextWordStart(std::string_view text, int32_t offset) {
    return skipForward(text, skipForward(text, clamped(text, offset), false), true);
}

// From 4 in "ab, cd", the breaks lead back to 2 and the word to 0.
int32_t PrevWordStart(std::string_view text, int32_t offset) {
    return skipBack(text, skipBack(text, clamped(text, offset), true), false);
}

// From 2 in "ab, cd", the breaks lead to 4 and the word to its end at 6.
int32_t WordEnd(std::string_view text, int32_t offset) {
    return skipForward(text, skipForward(text, clamped(text, offset), true), false);
}

} // namespace EditorWords
