/*
 * Maps between byte offsets and 1-based character positions through a sorted list of character
 * starts, built once by the constructor. The text is only viewed, so its bytes must outlive the
 * object and what Mid returns.
 */
#include "common/CharacterText.h"

#include "common/Utf8Text.h"

#include <algorithm>

CharacterText::CharacterText(std::string_view text) : text_(text) {
    size_t offset = 0;
    for (const std::string_view character : Utf8Text::Split(text)) {
        starts_.push_back(offset);
        offset += character.size();
    }
    // The closing entry makes the end of the text a boundary and gives an empty text length 0.
    starts_.push_back(offset);
}

int32_t CharacterText::positionAt(size_t offset) const {
    const auto found = std::lower_bound(starts_.begin(), starts_.end(), offset);
    return found != starts_.end() && *found == offset ? int32_t(found - starts_.begin()) + 1 : 0;
}

int32_t CharacterText::Find(std::string_view find, int32_t start) const {
    start = std::max(start, 1);
    if (find.empty() || start > Length())
        return 0;
    size_t from = offsetOf(start);
    for (;;) {
        const size_t hit = text_.find(find, from);
        if (hit == std::string_view::npos)
            return 0;
        const int32_t position = positionAt(hit);
        // Both ends must be boundaries; otherwise the search resumes one byte further on.
        if (position != 0 && positionAt(hit + find.size()) != 0)
            return position;
        from = hit + 1;
    }
}

std::string_view CharacterText::Mid(int32_t start, int32_t finish) const {
    start = std::max(start, 1);
    finish = std::min(finish, Length());
    if (finish < start)
        return {};
    const size_t first = offsetOf(start);
    // In "aéb" the starts are 0, 1, 3, 4, so Mid(2, 2) takes 2 bytes from offset 1.
    return text_.substr(first, offsetOf(finish + 1) - first);
}

int32_t CharacterLength(std::string_view text) {
    return int32_t(Utf8Text::Split(text).size());
}
