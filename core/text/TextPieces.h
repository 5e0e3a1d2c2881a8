// A text held as two runs of bytes, the text before a block's gap and the text after it, read
// with offsets of the whole text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

struct TextPieces {
    std::string_view before;
    std::string_view after;

    int64_t Size() const { return int64_t(before.size() + after.size()); }

    // Copies [offset, offset + count) of the text, which lies inside it, to destination.
    void Copy(int64_t offset, int64_t count, char* destination) const {
        const int64_t first = int64_t(before.size());
        if (offset < first) {
            const int64_t n = std::min(count, first - offset);
            std::memcpy(destination, before.data() + offset, size_t(n));
            destination += n;
            offset += n;
            count -= n;
        }
        if (count > 0)
            std::memcpy(destination, after.data() + (offset - first), size_t(count));
    }
};
