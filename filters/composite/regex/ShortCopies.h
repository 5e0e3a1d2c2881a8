// The gap and replacement of one match copied after the waiting bytes of an in-place replace,
// every piece as one copy of kShortCopy bytes whatever its length: nothing is checked per piece
// but that a range of the text is short and can be read that far. The room must hold kShortCopy
// bytes for every piece (a copy writes that many from where the pieces so far end). A range
// longer than a short copy, or too near the text's end, stops the copies, which are then left
// unused. Inline, so that the place of the next copy stays in a register.
#pragma once

#include "filters/composite/regex/BlockBuilder.h"

#include <cstdint>
#include <cstring>

namespace regex {

class ShortCopies {
public:
    // The copies go from room on; text can be read up to readableEnd.
    ShortCopies(char* room, const char* text, int32_t readableEnd)
        : at_(room), text_(text), readLimit_(readableEnd - BlockBuilder::kShortCopy) {}

    // A literal piece: count is at most kShortCopy, and kShortCopy bytes can be read from bytes.
    void literal(const char* bytes, int32_t count) {
        std::memcpy(at_, bytes, BlockBuilder::kShortCopy);
        at_ += count;
    }
    // The text's bytes [start, end); false, copying nothing, when they are too many or too near
    // the text's end to be one short copy.
    bool range(int32_t start, int32_t end) {
        const int32_t count = end - start;
        if ((uint32_t(count) > uint32_t(BlockBuilder::kShortCopy)) | (start > readLimit_))
            return false;
        std::memcpy(at_, text_ + start, BlockBuilder::kShortCopy);
        at_ += count;
        return true;
    }

    // Where the copies so far end.
    char* end() const { return at_; }

private:
    char* at_;
    const char* text_;
    int32_t readLimit_; // the last start from which a short copy can be read
};

} // namespace regex
