/*
 * Builds the reverse of the table once, as pairs sorted by character, so that encoding is a binary
 * search.
 */
#include "core/text/encodings/SingleByteTable.h"

#include <algorithm>

SingleByteTable::SingleByteTable(const std::array<char32_t, 256>& characters)
    : characters_(characters) {
    for (size_t byte = 0; byte < characters_.size(); ++byte) {
        // Unmapped bytes get no pair, so encoding kUnmapped finds nothing.
        if (characters_[byte] != kUnmapped)
            bytes_.emplace_back(characters_[byte], static_cast<unsigned char>(byte));
    }
    std::ranges::sort(bytes_);
}

std::optional<unsigned char> SingleByteTable::Encode(char32_t character) const {
    const auto found =
        std::ranges::lower_bound(bytes_, character, {}, &std::pair<char32_t, unsigned char>::first);
    // The search stops at the first character not below the one asked for.
    if (found == bytes_.end() || found->first != character)
        return std::nullopt;
    return found->second;
}
