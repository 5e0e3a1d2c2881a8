// Translation tables and character sets as every search, sort and rewrite reads them. A table
// maps packed characters from[i] to to[i]; it is sorted ascending by from (signed, to carried
// along) before use and looked up by binary search, so with duplicate from values the first
// of them in sorted order wins. A set is an array of packed characters, sorted for matchChar.
#pragma once

#include "LongArrays.h"

#include <cstdint>

namespace runemill {

struct TranslationTable {
    const int32_t* from = nullptr;
    const int32_t* to = nullptr;
    int32_t count = 0;

    // A count below 1 or a missing array means no table: characters stay as they are.
    bool active() const { return count > 0 && from && to; }
};

// Whether a packed character is a byte that begins no well-formed character: one byte from
// 0x80 up. No table translates it; it is copied and compared as it stands.
inline bool isIllFormedByte(int32_t value) {
    return uint32_t(value) - 0x80 < 0x80;
}

// The sorted-mode lookup: the character a text character becomes before it is compared.
inline int32_t maskChar(int32_t value, const TranslationTable& table) {
    int32_t index = 0;
    if (table.active() && !isIllFormedByte(value) &&
        binarySearchLongs(table.from, table.count, value, index))
        return table.to[index];
    return value;
}

// The sorted-mode lookup with the 1-byte characters looked up in advance, for loops that
// translate many characters of a text.
class CharTranslation {
public:
    explicit CharTranslation(const TranslationTable& table) : table_(table) {
        for (int32_t c = 0; c < 0x80; ++c)
            ascii_[c] = maskChar(c, table);
    }

    int32_t operator()(int32_t value) const {
        return uint32_t(value) < 0x80 ? ascii_[value] : maskChar(value, table_);
    }

    const TranslationTable& table() const { return table_; }

private:
    TranslationTable table_;
    int32_t ascii_[0x80];
};

// Membership of value in a sorted set; inverted unless inSet. An empty set contains nothing.
inline bool matchChar(const int32_t* set, int32_t count, int32_t value, bool inSet) {
    int32_t index = 0;
    return binarySearchLongs(set, count, value, index) == inSet;
}

// Membership in an array in any order (break sets), by linear scan.
inline bool inList(int32_t value, const int32_t* array, int32_t count) {
    if (!array)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (array[i] == value)
            return true;
    return false;
}

} // namespace runemill
