// Stepping through UTF-8 as both native libraries read it, the one step every export takes: a
// well-formed sequence is one character, and any other byte is one character of its own (a
// stray continuation byte, a lead without the continuation bytes it asks for, an overlong or
// out-of-range form, 0xC0, 0xC1, 0xF5 to 0xFF), so an ill-formed lead never takes a line break
// or a well-formed character behind it. A range is read as a text of its own: a sequence that
// its end cuts off is not well formed there, and its bytes are characters of their own. A
// packed character is the sequence's bytes, lowest first, in an Int32.
#pragma once

#include <cstdint>

namespace runemill {

inline bool isContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// The length a lead byte announces, whatever follows it; 1 for any other byte. Only for
// packed characters, whose bytes are known to belong together.
inline int32_t leadLength(uint8_t b) {
    if ((b & 0xF0) == 0xF0)
        return 4;
    if ((b & 0xE0) == 0xE0)
        return 3;
    if ((b & 0xC0) == 0xC0)
        return 2;
    return 1;
}

// The byte length of the character that begins at p, reading at most available bytes (at
// least 1): a well-formed sequence's length when all of it lies within available, else 1.
inline int32_t charLength(const uint8_t* p, int32_t available) {
    const uint8_t lead = p[0];
    if (lead < 0xC2 || lead > 0xF4 || available < 2)
        return 1;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    int32_t length = 2;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xF0) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else if (lead >= 0xE0) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    }
    if (length > available || p[1] < low || p[1] > high)
        return 1;
    for (int32_t i = 2; i < length; ++i)
        if (!isContinuation(p[i]))
            return 1;
    return length;
}

// The byte length of a packed character: its lowest byte and the set bytes above it.
inline int32_t packedLength(int32_t packed) {
    const uint32_t v = uint32_t(packed);
    return v >> 24 ? 4 : v >> 16 ? 3 : v >> 8 ? 2 : 1;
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

// The character that begins at offset (0 <= offset < end): its packed form; offset moves past it.
inline int32_t readPacked(const uint8_t* text, int32_t& offset, int32_t end) {
    const int32_t length = charLength(text + offset, end - offset);
    const int32_t packed = packChar(text + offset, length);
    offset += length;
    return packed;
}

// The forward step: the character that begins at offset. False with next = end when offset is
// not before end (start and length then untouched).
inline bool stepForward(const uint8_t* text, int32_t offset, int32_t end, StepResult& r) {
    if (!text || offset < 0 || offset >= end) {
        r.next = end;
        return false;
    }
    r.start = offset;
    r.length = charLength(text + offset, end - offset);
    r.next = offset + r.length;
    return true;
}

// The first byte of the character that holds at, for a scan that starts at or before from:
// the lead of the well-formed sequence, begun at or after from and complete before end, that
// holds at, else at itself. Reads only below end (at < end).
inline int32_t characterStartFrom(const uint8_t* text, int32_t from, int32_t at, int32_t end) {
    if (!isContinuation(text[at]))
        return at;
    // A sequence's bytes after its lead are continuation bytes: the nearest other byte below
    // at is the only lead that can hold it.
    for (int32_t i = at - 1; i >= from && i >= at - 3; --i)
        if (!isContinuation(text[i]))
            return i + charLength(text + i, end - i) > at ? i : at;
    return at;
}

// The start of the character that holds offset (offset < end), looking back into the text
// before it.
inline int32_t characterStart(const uint8_t* text, int32_t offset, int32_t end) {
    return characterStartFrom(text, 0, offset, end);
}

// Whether the step from start begins a character at at (start <= at < end), so that a scan cut
// there finds the characters that the scan from start finds.
inline bool beginsCharacter(const uint8_t* text, int32_t start, int32_t at, int32_t end) {
    return characterStartFrom(text, start, at, end) == at;
}

// utf8_GetNextCharValue, which both native libraries export: the forward step with the
// character's length and code point; outputs written only on success, next always.
inline bool readNextCharValue(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                              int32_t* length, int32_t* code, int32_t* next) {
    if (!start || !length || !code || !next)
        return false;
    StepResult r;
    if (!stepForward(text, offset, end, r)) {
        *next = end;
        return false;
    }
    *start = r.start;
    *length = r.length;
    *code = codePoint(text + r.start, r.length);
    *next = r.next;
    return true;
}

// The offset after the character that begins at offset; end when offset is not before it.
inline int32_t nextCharOffset(const uint8_t* text, int32_t offset, int32_t end) {
    return offset < end ? offset + charLength(text + offset, end - offset) : end;
}

// The character that holds offset, which may begin before it.
inline bool stepAt(const uint8_t* text, int32_t offset, int32_t end, StepResult& r) {
    if (!text || offset < 0 || offset >= end) {
        r.next = end;
        return false;
    }
    return stepForward(text, characterStart(text, offset, end), end, r);
}

// The character before offset: the one that holds the byte before it.
inline bool stepBack(const uint8_t* text, int32_t offset, int32_t end, StepResult& r) {
    if (!text || offset < 1 || offset > end) {
        r.next = end;
        return false;
    }
    return stepForward(text, characterStart(text, offset - 1, end), end, r);
}

} // namespace runemill
