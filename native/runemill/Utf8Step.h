// Stepping through UTF-8 as the library reads it: the lead byte alone gives the length (0xF8
// to 0xFF count as 4-byte leads), the bytes after it are taken as they are, and continuation
// bytes start no character. A packed character is the sequence's bytes, lowest first, in an
// Int32.
#pragma once

#include <cstdint>

namespace runemill {

inline bool isContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Length of the sequence a byte starts; 1 for a continuation byte, which counts as one when
// counting characters.
inline int32_t leadLength(uint8_t b) {
    if ((b & 0xF0) == 0xF0)
        return 4;
    if ((b & 0xE0) == 0xE0)
        return 3;
    if ((b & 0xC0) == 0xC0)
        return 2;
    return 1;
}

inline int32_t packChar(const uint8_t* p, int32_t length) {
    uint32_t value = 0;
    for (int32_t i = length - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return int32_t(value);
}

inline int32_t codePoint(const uint8_t* p, int32_t length) {
    switch (length) {
    case 1:
        return p[0];
    case 2:
        return ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3:
        return ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
        return ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    }
}

// Writes a packed character's bytes; answers the count written.
inline int32_t writePacked(uint8_t* out, int32_t packed) {
    const uint32_t v = uint32_t(packed);
    int32_t n = 0;
    out[n++] = uint8_t(v);
    for (int shift = 8; shift < 32; shift += 8)
        if ((v >> shift) & 0xFF)
            out[n++] = uint8_t(v >> shift);
    return n;
}

struct StepResult {
    int32_t start;
    int32_t length;
    int32_t next;
};

// The forward step: the character at or after offset, skipping continuation bytes. False with
// next = end when none fits before end (start and length then untouched).
inline bool stepForward(const uint8_t* text, int32_t offset, int32_t end, StepResult& r) {
    if (!text || offset >= end) {
        r.next = end;
        return false;
    }
    int32_t p = offset;
    while (isContinuation(text[p])) {
        if (++p == end) {
            r.next = end;
            return false;
        }
    }
    const int32_t length = leadLength(text[p]);
    if (length > end - p) {
        r.next = end;
        return false;
    }
    r.start = p;
    r.length = length;
    r.next = p + length;
    return true;
}

// The start of the character that holds offset: the nearest lead at most three bytes before it
// when its length reaches offset, else offset itself (a lead, or a stray continuation byte).
inline int32_t characterStart(const uint8_t* text, int32_t offset) {
    if (!isContinuation(text[offset]))
        return offset;
    for (int32_t i = offset - 1; i >= 0 && i >= offset - 3; --i)
        if (!isContinuation(text[i]))
            return i + leadLength(text[i]) > offset ? i : offset;
    return offset;
}

// Whether the step from start surely begins a character at at (start <= at): no lead among
// the three bytes before it, from start on, reaches it. A scan cut there finds the characters
// that the scan from start finds. False may still be a start, when such a lead is covered by
// an earlier one.
inline bool surelyBeginsCharacter(const uint8_t* text, int32_t start, int32_t at) {
    for (int32_t lead = at - 3 > start ? at - 3 : start; lead < at; ++lead)
        if (text[lead] >= 0xC0 && lead + leadLength(text[lead]) > at)
            return false;
    return true;
}

// utf8_GetNextCharValue, which both native libraries export: the forward step with the
// character's length and code point; outputs written only on success, next always.
inline bool readNextCharValue(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                              int32_t* length, int32_t* code, int32_t* next) {
    if (!start || !length || !code || !next)
        return false;
    StepResult r;
    if (offset < 0 || !stepForward(text, offset, end, r)) {
        *next = end;
        return false;
    }
    *start = r.start;
    *length = r.length;
    *code = codePoint(text + r.start, r.length);
    *next = r.next;
    return true;
}

// The offset after the character at or after offset; end when none fits before end.
inline int32_t nextCharOffset(const uint8_t* text, int32_t offset, int32_t end) {
    StepResult r;
    return stepForward(text, offset, end, r) ? r.next : end;
}

// The character read from the nearest non-continuation byte at or before offset, looking back
// without limit; from offset itself when every byte down to 0 is a continuation byte. When
// the bytes before offset are malformed the character need not contain offset.
inline bool stepAt(const uint8_t* text, int32_t offset, int32_t end, StepResult& r) {
    if (!text || offset < 0 || offset >= end) {
        r.next = end;
        return false;
    }
    int32_t p = offset;
    if (isContinuation(text[p])) {
        int32_t i = p - 1;
        while (i >= 0 && isContinuation(text[i]))
            --i;
        if (i >= 0)
            p = i;
    }
    return stepForward(text, p, end, r);
}

// The character before offset: the one read at the nearest non-continuation byte below it.
inline bool stepBack(const uint8_t* text, int32_t offset, int32_t end, StepResult& r) {
    if (!text || offset < 1 || offset > end) {
        r.next = end;
        return false;
    }
    int32_t i = offset - 1;
    while (i >= 0 && isContinuation(text[i]))
        --i;
    if (i < 0) {
        r.next = end;
        return false;
    }
    return stepForward(text, i, end, r);
}

} // namespace runemill
