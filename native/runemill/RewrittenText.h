// The text as the replaced words of a word table make it, built forwards while the words are
// found: at the first replaced word the bytes before it, then each replacement and the text
// between, and at the end the rest of the text. The text itself is touched only once the new
// bytes are ready, and then they simply take its place, so a failure leaves it as it was.
#pragma once

#include "Block.h"
#include "ReplaceInPlace.h"
#include "runemill_wordtables.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace runemill {

class RewrittenText {
public:
    // Room for capacity bytes to begin with. Throws std::bad_alloc when memory is short.
    RewrittenText(int32_t capacity, RmWordTable table, int32_t entryCount)
        : buffer_(capacity <= INT32_MAX - kSlack ? NewBlock(capacity + kSlack) : nullptr) {
        if (!buffer_)
            throw std::bad_alloc();
        bytes_ = reinterpret_cast<uint8_t*>(blockBytes(buffer_));
        capacity_ = capacity;
        // The replacements side by side, with room after the last for short copies.
        for (int32_t i = 0; i < entryCount; ++i) {
            starts_.push_back(replacements_.size());
            replacements_.insert(replacements_.end(), table[i]->replacement,
                                 table[i]->replacement + table[i]->length);
        }
        starts_.push_back(replacements_.size());
        replacements_.resize(replacements_.size() + kSlack);
    }
    ~RewrittenText() { DisposeBlock(buffer_); }
    RewrittenText(const RewrittenText&) = delete;
    RewrittenText& operator=(const RewrittenText&) = delete;

    // Replaces the word [start, end) of a text of size bytes by the replacement of entry.
    void replace(const uint8_t* text, int32_t size, int32_t start, int32_t end, int32_t entry) {
        // Everything is read before the copies, which could otherwise be taken to change it.
        const int32_t gap = start - copied_;
        const uint8_t* replacement = replacements_.data() + starts_[size_t(entry)];
        const int32_t length = int32_t(starts_[size_t(entry) + 1] - starts_[size_t(entry)]);
        if (int64_t(gap) + length > capacity_ - used_)
            grow(int64_t(gap) + length);
        uint8_t* out = bytes_ + used_;
        copy(out, text + copied_, gap, size - copied_);
        copy(out + gap, replacement, length, kSlack);
        used_ += gap + length;
        copied_ = end;
        replaced_ = true;
    }

    // Takes the rest of the text, after the last replaced word.
    void finish(const uint8_t* text, int32_t size) {
        if (replaced_)
            append(text + copied_, size - copied_, size - copied_);
    }

    // Gives the unlocked block its new bytes; false, with the text unchanged, when the block
    // is locked and cannot take them.
    bool applyTo(RmHandle block) {
        if (!replaced_)
            return true;
        resizeBlock(buffer_, used_);
        if (exchangeBytes(block, buffer_))
            return true;
        if (!resizeBlock(block, used_))
            return false;
        std::memcpy(blockBytes(block), bytes_, size_t(used_));
        return true;
    }

private:
    // Short pieces are copied sixteen bytes at a time, past their end where both sides have
    // room: the buffer keeps this much beyond its capacity.
    static constexpr int32_t kSlack = 16;

    // Appends n bytes of from, which can be read up to readable bytes.
    void append(const uint8_t* from, int32_t n, int32_t readable) {
        if (n > capacity_ - used_)
            grow(n);
        copy(bytes_ + used_, from, n, readable);
        used_ += n;
    }

    // Copies n bytes to a place in the buffer; from can be read up to readable bytes.
    static void copy(uint8_t* to, const uint8_t* from, int32_t n, int32_t readable) {
        if (n <= kSlack && readable >= kSlack)
            std::memcpy(to, from, kSlack);
        else
            moveBytes(to, from, n);
    }

    void grow(int64_t n) {
        const int64_t grown = std::max(2 * int64_t(capacity_), int64_t(used_) + n);
        if (grown + kSlack > INT32_MAX || !resizeBlock(buffer_, int32_t(grown + kSlack)))
            throw std::bad_alloc();
        bytes_ = reinterpret_cast<uint8_t*>(blockBytes(buffer_));
        capacity_ = int32_t(grown);
    }

    RmHandle buffer_;
    uint8_t* bytes_;
    int32_t capacity_; // bytes that may be used, kSlack fewer than the buffer holds
    int32_t used_ = 0;
    int32_t copied_ = 0; // the text before this offset is in the buffer
    bool replaced_ = false;
    std::vector<uint8_t> replacements_;
    std::vector<size_t> starts_; // where each entry's replacement begins, and the end
};

} // namespace runemill
