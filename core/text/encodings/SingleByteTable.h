// A single-byte encoding as a table of 256 characters, one per byte, and its exact reverse: a
// character encodes to the byte that decodes to it and to nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class SingleByteTable {
public:
    // Where a byte stands for no character.
    static constexpr char32_t kUnmapped = 0xFFFFFFFF;

    // No two bytes may decode to the same character.
    explicit SingleByteTable(const std::array<char32_t, 256>& characters);

    char32_t Decode(unsigned char byte) const { return characters_[byte]; }
    // The byte that decodes to the character; none when no byte does.
    std::optional<unsigned char> Encode(char32_t character) const;

private:
    std::array<char32_t, 256> characters_;
    std::vector<std::pair<char32_t, unsigned char>> bytes_; // sorted by character
};
