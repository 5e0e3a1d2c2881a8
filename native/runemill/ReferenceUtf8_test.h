// An independent reading of the one character step, for cross-checks: a sequence is one
// character when it decodes to a scalar value in its shortest form within the bytes available;
// any other byte is one of its own. Written from the UTF-8 definition, not from the library's
// tables.
#pragma once

#include <cstdint>

// The byte length of the character at p as the library steps it, reading at most available
// bytes: a sequence that available cuts off is none.
inline int32_t referenceCharLength(const uint8_t* p, int32_t available) {
    const uint8_t lead = p[0];
    const int32_t length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1)
        return 1;
    // The smallest scalar value of each length, and the largest of all.
    const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    uint32_t value = lead & (0x7Fu >> length);
    for (int32_t i = 1; i < length; ++i) {
        if (i >= available || (p[i] & 0xC0) != 0x80)
            return 1;
        value = value << 6 | (p[i] & 0x3Fu);
    }
    const bool scalar = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    return scalar && value >= least[length] ? length : 1;
}

// The first byte of the character that holds at: the lead of a well-formed sequence that
// begins before at and reaches it, else at itself.
inline int32_t referenceCharacterStart(const uint8_t* text, int32_t at, int32_t size) {
    for (int32_t lead = at - 1; lead >= 0 && lead >= at - 3; --lead) {
        const int32_t length = referenceCharLength(text + lead, size - lead);
        if (length > 1 && lead + length > at)
            return lead;
    }
    return at;
}

// Whether a scan of [from, end) one character at a time begins a character at at: no sequence
// well formed before end begins at or after from and holds at.
inline bool referenceBeginsCharacter(const uint8_t* text, int32_t from, int32_t at, int32_t end) {
    for (int32_t lead = at - 1; lead >= from && lead >= at - 3; --lead)
        if (lead + referenceCharLength(text + lead, end - lead) > at)
            return false;
    return true;
}

// Whether the byte at at lies inside a well-formed character that begins before it.
inline bool insideWellFormed(const uint8_t* text, int32_t at, int32_t size) {
    return referenceCharacterStart(text, at, size) != at;
}
