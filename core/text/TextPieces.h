// A text held as two runs of bytes, the text before a block's gap and the text after it, read
// with offsets of the whole text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct TextPieces {
    std::string_view before;
    std::string_view after;

    int64_t Size() const { return int64_t(before.size() + after.size()); }

    // Copies [offset, offset + count) of the text, which lies inside it, to destination.
    void Copy(int64_t offset, int64_t count, char* destination) const {
        forEachRun(offset, count, [&](std::string_view run) {
            std::memcpy(destination, run.data(), run.size());
            destination += run.size();
        });
    }
    // Appends the same bytes to text.
    void Append(int64_t offset, int64_t count, std::string& text) const {
        forEachRun(offset, count, [&](std::string_view run) { text.append(run); });
    }

private:
    // The one or two runs of bytes that [offset, offset + count) takes, in order.
    template <class Take> void forEachRun(int64_t offset, int64_t count, Take take) const {
        const int64_t first = int64_t(before.size());
        if (offset < first) {
            const int64_t n = std::min(count, first - offset);
            take(before.substr(size_t(offset), size_t(n)));
            offset += n;
            count -= n;
        }
        if (count > 0)
            take(after.substr(size_t(offset - first), size_t(count)));
    }
};
