// What the three layout functions share: the character decoder (the string library's forward
// step, so both libraries see the same characters) and the width of a code point.
#pragma once

#include "Utf8Step.h"
#include "linefold.h"

#include <cstdint>

namespace linefold {

constexpr uint8_t kLF = 10;
constexpr uint8_t kCR = 13;

inline bool isBreakOpportunity(uint8_t b) {
    return b == ' ' || b == '\t';
}

struct Char {
    int32_t start;
    int32_t length;
    int32_t code;
    int32_t next;
};

// The character that begins at position (position < end): a well-formed sequence, or a byte of
// its own that begins none, which gets a cell of its own.
inline Char decodeAt(const uint8_t* text, int32_t position, int32_t end) {
    const int32_t length = runemill::charLength(text + position, end - position);
    return {position, length, runemill::codePoint(text + position, length), position + length};
}

struct Widths {
    const int32_t* table;
    LfWidthCallback callback;
    intptr_t context;

    int32_t of(int32_t code) const {
        return code < LINEFOLD_TABLE_SIZE ? table[code] : callback(context, code);
    }
};

} // namespace linefold
