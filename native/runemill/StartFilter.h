// Which offsets of a text may begin a literal match: a filter on the first few bytes there,
// checked sixteen offsets at a time with SSE2 where the machine has it. It only rules offsets
// out; every offset it lets through is still compared.
//
// The filter never rules out a real match. A match begins with a byte the first find
// character can begin with, and then, byte by byte, with what the find string dictates.
#pragma once

#include "FindString.h"
#include "Translation.h"

#include <array>
#include <cstdint>

namespace runemill {

class StartFilter {
public:
    // Offsets checked by byte; longer find strings are still compared in full at each offset.
    static constexpr int kPositions = 3;
    // A position whose set has more bytes than this is checked by table only.
    static constexpr int kSetBytes = 4;

    StartFilter(const FindString& find, const TranslationTable& table);

    // Whether an offset may begin a match; bytes at or after end are not read.
    bool passes(const uint8_t* text, int32_t p, int32_t end) const;

    // The first offset in [p, limit) that passes, else limit; limit <= end.
    int32_t next(const uint8_t* text, int32_t p, int32_t limit, int32_t end) const;

private:
    struct Position {
        std::array<bool, 256> allowed{};
        std::array<uint8_t, kSetBytes> bytes{}; // the allowed bytes, when there are few
        int count = 0;                          // how many bytes are allowed
    };

    // Adds a position allowing the given bytes, or false when all positions are taken.
    bool add(const std::array<bool, 256>& bytes);
    bool addExact(uint8_t byte);
    void prepareVector();
    int32_t nextScalar(const uint8_t* text, int32_t p, int32_t limit, int32_t end) const;
#if defined(__SSE2__)
    int32_t nextVector(const uint8_t* text, int32_t p, int32_t limit, int32_t end) const;
#endif

    std::array<Position, kPositions> positions_{};
    int count_ = 0;
    bool vector_ = false; // every position has few enough bytes for the vector scan
    int widest_ = 1;      // bytes in the largest set, for the vector scan
    alignas(16) uint8_t splat_[kPositions][kSetBytes][16] = {};
};

} // namespace runemill
