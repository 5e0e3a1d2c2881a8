// The answers a look-up gave for recent words, kept by the words' bytes. Natural text repeats
// its words, so most look-ups of a long text are answered here without walking the table.
// The answer must depend on the word's bytes alone, as a word table's does within one call.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace runemill {

class RecentWords {
public:
    // Words up to this many bytes are kept; longer ones are always looked up.
    static constexpr int32_t kLongestWord = 16;

    // Throws std::bad_alloc when memory is short.
    RecentWords() : slots_(kSlots) {}

    // The answer for the word [start, end) of text, from lookup(text, start, end) unless kept;
    // bytes up to readEnd may be read.
    template <class Lookup>
    int32_t find(const uint8_t* text, int32_t start, int32_t end, int32_t readEnd,
                 const Lookup& lookup) {
        const int32_t length = end - start;
        if (length > kLongestWord)
            return lookup(text, start, end);
        const Key key = keyOf(text, start, length, readEnd);
        Slot& slot = slots_[slotOf(key)];
        if (slot.key.length != length || slot.key.low != key.low || slot.key.high != key.high)
            slot = {key, lookup(text, start, end)};
        return slot.answer;
    }

private:
    static constexpr size_t kSlots = 4096; // a power of two

    struct Key {
        uint64_t low = 0;
        uint64_t high = 0;
        int32_t length = -1; // no word has this length: an empty slot matches none
    };
    struct Slot {
        Key key;
        int32_t answer = 0;
    };

    // The word's bytes, zero beyond its length.
    static Key keyOf(const uint8_t* text, int32_t start, int32_t length, int32_t readEnd) {
        Key key;
        key.length = length;
        if (readEnd - start < kLongestWord) {
            uint8_t bytes[kLongestWord] = {};
            std::memcpy(bytes, text + start, size_t(length));
            std::memcpy(&key.low, bytes, 8);
            std::memcpy(&key.high, bytes + 8, 8);
            return key;
        }
        // Masks read from a window of ones followed by zeros: byte i is kept when i < length.
        static constexpr uint8_t kWindow[2 * kLongestWord] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                              0xFF, 0xFF, 0xFF, 0xFF};
        uint64_t lowMask, highMask;
        std::memcpy(&lowMask, kWindow + kLongestWord - length, 8);
        std::memcpy(&highMask, kWindow + kLongestWord + 8 - length, 8);
        std::memcpy(&key.low, text + start, 8);
        std::memcpy(&key.high, text + start + 8, 8);
        key.low &= lowMask;
        key.high &= highMask;
        return key;
    }

    static size_t slotOf(const Key& key) {
        const uint64_t h = (key.low ^ uint64_t(key.length)) * 0x9E3779B97F4A7C15ull ^
                           key.high * 0xC2B2AE3D27D4EB4Full;
        return size_t(h >> 40) & (kSlots - 1);
    }

    std::vector<Slot> slots_;
};

} // namespace runemill
