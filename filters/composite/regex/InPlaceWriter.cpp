#include "filters/composite/regex/InPlaceWriter.h"

#include <algorithm>
#include <cstring>

namespace regex {

InPlaceWriter::InPlaceWriter(char* text, int32_t size, int32_t lookbehind)
    : text_(text), size_(size), lookbehind_(lookbehind), waiting_(std::max(lookbehind, 1)) {}

void InPlaceWriter::add(int32_t matchStart, int32_t matchEnd, std::string_view replacement,
                        int32_t nextSearch) {
    const int32_t writable = nextSearch - lookbehind_;
    written_ += waiting_.take(text_ + written_, writable - written_);
    // Nothing waits when the new text is as long as the old one consumed (written + waiting <=
    // read): the old text up to the match is in its place already.
    if (written_ == read_)
        written_ = matchStart;
    else
        put(text_ + read_, matchStart - read_, writable);
    put(replacement.data(), int32_t(replacement.size()), writable);
    read_ = matchEnd;
}

void InPlaceWriter::put(const char* bytes, int32_t count, int32_t writable) {
    if (waiting_.empty()) {
        const int32_t now = std::clamp(writable - written_, 0, count);
        // The old text's bytes move down (written <= read): memmove.
        std::memmove(text_ + written_, bytes, size_t(now));
        written_ += now;
        bytes += now;
        count -= now;
    }
    waiting_.add(bytes, count);
}

int32_t InPlaceWriter::close() {
    const int32_t restAt = written_ + waiting_.size();
    std::memmove(text_ + restAt, text_ + read_, size_t(size_ - read_));
    waiting_.take(text_ + written_, waiting_.size());
    size_ = restAt + size_ - read_;
    written_ = read_ = restAt;
    return size_;
}

void InPlaceWriter::handOver(BlockBuilder& built) const {
    built.append(text_, written_);
    const std::string_view waiting = waiting_.bytes();
    built.append(waiting.data(), int32_t(waiting.size()));
}

} // namespace regex
