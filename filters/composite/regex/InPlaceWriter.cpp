/*
 * Ends an in-place replace-all: either the text is closed up around the new bytes, or those bytes
 * are copied out to a block.
 */
#include "filters/composite/regex/InPlaceWriter.h"

#include <cstring>

namespace regex {

InPlaceWriter::InPlaceWriter(char* text, int32_t size, int32_t lookbehind, int32_t copiesRoom)
    : text_(text), size_(size), lookbehind_(lookbehind),
      waiting_(lookbehind + kRunBytes, copiesRoom) {}

int32_t InPlaceWriter::close() {
    const int32_t restAt = written_ + waiting_.size();
    // With written 10, waiting 5, read 20 and size 100, the 80 bytes left move to 15 and size
    // becomes 95.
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
