// A UTF-8 text seen as characters, for the functions that work by 1-based character positions.
// A match of a search begins and ends on character boundaries, so a search never finds half a
// character, also in malformed text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CharacterText {
public:
    explicit CharacterText(std::string_view text);

    int32_t Length() const { return int32_t(starts_.size()) - 1; }
    // The position of the first occurrence of find at or after start (below 1 counts as 1); 0
    // when there is none or find is empty.
    int32_t Find(std::string_view find, int32_t start) const;
    // The characters from start to finish, both included, clipped to the text.
    std::string_view Mid(int32_t start, int32_t finish) const;

private:
    size_t offsetOf(int32_t position) const { return starts_[size_t(position - 1)]; }
    // The position of the character that begins at the byte offset; 0 when none does.
    int32_t positionAt(size_t offset) const;

    std::string_view text_;
    // The byte offset of every character, then the text's length.
    std::vector<size_t> starts_;
};

// The number of characters of a text.
int32_t CharacterLength(std::string_view text);
