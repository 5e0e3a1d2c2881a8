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

// The character at or after position, skipping continuation bytes: a well-formed sequence, or
// a byte of its own that begins none; false when none fits before end.
inline bool decodeAt(const uint8_t* text, int32_t position, int32_t end, Char& c) {
    runemill::StepResult step;
    if (!runemill::stepForward(text, position, end, step))
        return false;
    c = {step.start, step.length, runemill::codePoint(text + step.start, step.length), step.next};
    return true;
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
