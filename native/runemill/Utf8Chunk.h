// Sixteen bytes of UTF-8 read at once, stepped as Utf8Step.h steps them. When every lead of a
// chunk begins the well-formed sequence it announces, the chunk's masks alone fix the steps:
// each non-continuation byte starts a character, each continuation byte that no lead covers is
// a stray one, and the last lead may cover up to three bytes past the chunk.
#pragma once

#include "Utf8Step.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runemill {

constexpr int32_t kChunkBytes = 16;
// Bytes a chunk needs before the end of the range: itself and the rest of a sequence it starts.
constexpr int32_t kChunkReach = kChunkBytes + 3;

// One bit per byte, bit i for byte i.
class ChunkBytes {
public:
#if defined(__SSE2__)
    explicit ChunkBytes(const uint8_t* p)
        : bytes_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}

    uint32_t high() const {
        return maskOf(bytes_);
    }
    uint32_t equal(uint8_t b) const {
        return maskOf(_mm_cmpeq_epi8(bytes_, splat(b)));
    }
    uint32_t equalEither(uint8_t a, uint8_t b) const {
        return maskOf(
            _mm_or_si128(_mm_cmpeq_epi8(bytes_, splat(a)), _mm_cmpeq_epi8(bytes_, splat(b))));
    }
    uint32_t atLeast(uint8_t b) const {
        return maskOf(_mm_cmpeq_epi8(_mm_max_epu8(bytes_, splat(b)), bytes_));
    }
    // Each byte the larger of the two chunks' bytes there.
    static ChunkBytes maxOf(const ChunkBytes& a, const ChunkBytes& b) {
        return ChunkBytes(_mm_max_epu8(a.bytes_, b.bytes_));
    }

private:
    explicit ChunkBytes(__m128i bytes) : bytes_(bytes) {}
    static __m128i splat(uint8_t b) {
        return _mm_set1_epi8(char(b));
    }
    static uint32_t maskOf(__m128i v) {
        return uint32_t(_mm_movemask_epi8(v));
    }

    __m128i bytes_;
#else
    explicit ChunkBytes(const uint8_t* p) {
        for (int32_t i = 0; i < kChunkBytes; ++i)
            bytes_[size_t(i)] = p[i];
    }

    uint32_t high() const {
        return atLeast(0x80);
    }
    uint32_t equal(uint8_t b) const {
        uint32_t m = 0;
        for (int32_t i = 0; i < kChunkBytes; ++i)
            m |= uint32_t(bytes_[size_t(i)] == b) << i;
        return m;
    }
    uint32_t equalEither(uint8_t a, uint8_t b) const {
        return equal(a) | equal(b);
    }
    uint32_t atLeast(uint8_t b) const {
        uint32_t m = 0;
        for (int32_t i = 0; i < kChunkBytes; ++i)
            m |= uint32_t(bytes_[size_t(i)] >= b) << i;
        return m;
    }
    static ChunkBytes maxOf(const ChunkBytes& a, const ChunkBytes& b) {
        ChunkBytes m = a;
        for (size_t i = 0; i < m.bytes_.size(); ++i)
            m.bytes_[i] = std::max(a.bytes_[i], b.bytes_[i]);
        return m;
    }

private:
    std::array<uint8_t, kChunkBytes> bytes_;
#endif
};

// Whether each lead among leads (bit i for the byte at p + i) begins the well-formed sequence
// that its byte announces, reading at most available bytes from p: a sequence that available
// cuts off begins none. For the leads whose masks cannot vouch for them: those whose second
// byte has a narrower range, and one whose sequence runs past the bytes read at once.
template <class Mask> bool leadsWellFormed(const uint8_t* p, Mask leads, int32_t available) {
    for (; leads; leads &= leads - 1) {
        const int32_t i = __builtin_ctzll(uint64_t(leads));
        if (charLength(p + i, available - i) != leadLength(p[i]))
            return false;
    }
    return true;
}

// The steps through the sixteen bytes at p, with available bytes from p on (at least 16).
struct ChunkSteps {
    uint32_t leads;  // characters begun: the non-continuation bytes
    uint32_t strays; // continuation bytes that no lead covers
    bool inStep;     // every lead begins a well-formed sequence, so the masks tell the steps
    int32_t next;    // offset from the chunk after the last character begun, at least 16
};

inline ChunkSteps chunkSteps(const uint8_t* p, int32_t available) {
    const ChunkBytes chunk(p);
    constexpr uint32_t within = (1u << kChunkBytes) - 1;
    const uint32_t high = chunk.high();
    const uint32_t lead2 = chunk.atLeast(0xC0);
    const uint32_t continuation = high & ~lead2;
    // 0xC0 and 0xC1 begin no sequence.
    bool formed = (lead2 & ~chunk.atLeast(0xC2)) == 0;
    uint32_t covered = lead2 << 1;
    uint32_t unsure = 0; // leads the masks cannot vouch for
    // Text in Latin scripts has no longer leads: it skips their masks.
    if (const uint32_t lead3 = chunk.atLeast(0xE0)) {
        const uint32_t lead4 = chunk.atLeast(0xF0);
        covered |= lead3 << 2 | lead4 << 3;
        // E0, ED, F0 and F4 narrow their second byte; 0xF5 up begin no sequence.
        unsure = chunk.equalEither(0xE0, 0xED);
        if (lead4) {
            formed = formed && chunk.atLeast(0xF5) == 0;
            unsure |= chunk.equalEither(0xF0, 0xF4);
        }
    }
    ChunkSteps s;
    s.leads = within & ~continuation;
    s.strays = continuation & ~covered;
    s.next = kChunkBytes;
    // Only the last lead can cover bytes past the chunk, so the highest covered bit ends it.
    if (covered >> kChunkBytes) {
        s.next = 32 - __builtin_clz(covered);
        unsure |= 1u << (31 - __builtin_clz(lead2));
    }
    s.inStep = formed && (covered & within & ~continuation) == 0 &&
               (unsure == 0 || leadsWellFormed(p, unsure, available));
    return s;
}

// Sixty-four bytes read as four chunks, one bit per byte.
class BlockBytes {
public:
    static constexpr int32_t kBytes = 4 * kChunkBytes;
    // Bytes a block needs before the end of the range: itself and the rest of a sequence it
    // starts.
    static constexpr int32_t kReach = kBytes + 3;

    explicit BlockBytes(const uint8_t* p)
        : chunks_{ChunkBytes(p), ChunkBytes(p + 16), ChunkBytes(p + 32), ChunkBytes(p + 48)} {}

    uint64_t equal(uint8_t b) const {
        return join([b](const ChunkBytes& c) { return c.equal(b); });
    }
    uint64_t equalEither(uint8_t a, uint8_t b) const {
        return join([a, b](const ChunkBytes& c) { return c.equalEither(a, b); });
    }
    uint64_t atLeast(uint8_t b) const {
        return join([b](const ChunkBytes& c) { return c.atLeast(b); });
    }
    // Whether any byte is at least b: one test on the bytes' maximum.
    bool anyAtLeast(uint8_t b) const {
        return ChunkBytes::maxOf(ChunkBytes::maxOf(chunks_[0], chunks_[1]),
                                 ChunkBytes::maxOf(chunks_[2], chunks_[3]))
                   .atLeast(b) != 0;
    }

private:
    template <class Mask> uint64_t join(Mask mask) const {
        return uint64_t(mask(chunks_[0])) | uint64_t(mask(chunks_[1])) << 16 |
               uint64_t(mask(chunks_[2])) << 32 | uint64_t(mask(chunks_[3])) << 48;
    }

    ChunkBytes chunks_[4];
};

#if defined(__x86_64__)
// The same sixty-four bytes read as two halves of 32 with AVX2, for code compiled for it (the
// target attribute): half the instructions of BlockBytes per mask.
class WideBlockBytes {
public:
    static constexpr int32_t kBytes = BlockBytes::kBytes;
    static constexpr int32_t kReach = BlockBytes::kReach;

    __attribute__((target("avx2"))) explicit WideBlockBytes(const uint8_t* p)
        : low_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
          high_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {}

    __attribute__((target("avx2"))) uint64_t equal(uint8_t b) const {
        const __m256i v = _mm256_set1_epi8(char(b));
        return join(_mm256_cmpeq_epi8(low_, v), _mm256_cmpeq_epi8(high_, v));
    }
    __attribute__((target("avx2"))) uint64_t equalEither(uint8_t a, uint8_t b) const {
        const __m256i va = _mm256_set1_epi8(char(a)), vb = _mm256_set1_epi8(char(b));
        return join(_mm256_or_si256(_mm256_cmpeq_epi8(low_, va), _mm256_cmpeq_epi8(low_, vb)),
                    _mm256_or_si256(_mm256_cmpeq_epi8(high_, va), _mm256_cmpeq_epi8(high_, vb)));
    }
    __attribute__((target("avx2"))) uint64_t atLeast(uint8_t b) const {
        return join(atLeastIn(low_, b), atLeastIn(high_, b));
    }
    __attribute__((target("avx2"))) bool anyAtLeast(uint8_t b) const {
        return _mm256_movemask_epi8(atLeastIn(_mm256_max_epu8(low_, high_), b)) != 0;
    }

private:
    __attribute__((target("avx2"))) static __m256i atLeastIn(__m256i h, uint8_t b) {
        return _mm256_cmpeq_epi8(_mm256_max_epu8(h, _mm256_set1_epi8(char(b))), h);
    }
    __attribute__((target("avx2"))) static uint64_t join(__m256i low, __m256i high) {
        return uint64_t(uint32_t(_mm256_movemask_epi8(low))) |
               uint64_t(uint32_t(_mm256_movemask_epi8(high))) << 32;
    }

    __m256i low_, high_;
};
#endif

// The characters that begin in a block read from a character start, counted as the library
// counts them: each byte that no lead covers begins one (a stray continuation byte one of its
// own), and each lead begins a well-formed sequence whose continuation bytes it covers.
struct BlockStarts {
    uint64_t starts; // bit i: a character begins at byte i
    int32_t spill;   // bytes past the block that its last character covers (0 to 3)
};

// False when a lead of the block at p begins no well-formed sequence: the masks alone cannot
// tell the characters then, and the caller steps them one at a time. Block::kReach bytes are
// readable at p. Blocks of two-byte sequences alone, the common case outside ASCII, skip the
// masks of longer leads.
template <class Block> bool blockStarts(const Block& block, const uint8_t* p, BlockStarts& out) {
    const uint64_t lead2 = block.atLeast(0xC0);
    if (!lead2) {
        out = {~uint64_t(0), 0};
        return true;
    }
    uint64_t covered = lead2 << 1;
    uint64_t past = lead2 >> 63;
    uint64_t unsure = 0; // leads the masks cannot vouch for
    if (block.anyAtLeast(0xE0)) {
        const uint64_t lead3 = block.atLeast(0xE0), lead4 = block.atLeast(0xF0);
        covered |= lead3 << 2 | lead4 << 3;
        past |= lead3 >> 62 | lead4 >> 61;
        unsure = block.equalEither(0xE0, 0xED);
        if (lead4) {
            if (block.anyAtLeast(0xF5))
                return false;
            unsure |= block.equalEither(0xF0, 0xF4);
        }
    }
    // Each covered byte must be a continuation byte, and no lead may be 0xC0 or 0xC1.
    if ((covered & (lead2 | ~block.atLeast(0x80))) || (lead2 & ~block.atLeast(0xC2)))
        return false;
    if (past)
        unsure |= uint64_t(1) << (63 - __builtin_clzll(lead2));
    if (!leadsWellFormed(p, unsure, Block::kReach))
        return false;
    out = {~covered, past ? 64 - __builtin_clzll(past) : 0};
    return true;
}

// For each byte value, the index of its n-th set bit (n from 0); 8 past the last one.
constexpr auto kNthBitOfByte = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (int32_t value = 0; value < 256; ++value) {
        int32_t n = 0;
        for (auto& index : table[size_t(value)])
            index = 8;
        for (int32_t bit = 0; bit < 8; ++bit)
            if (value >> bit & 1)
                table[size_t(value)][size_t(n++)] = uint8_t(bit);
    }
    return table;
}();

// The set bits of a mask counted byte by byte, all eight bytes at once, inline: without the
// POPCNT instruction in the baseline target the builtin is a library call. One count serves
// both the total and the search for the n-th bit.
class BitCounts {
public:
    explicit BitCounts(uint64_t mask) : mask_(mask), running_(byteCounts(mask) * kOnes) {}

    int32_t total() const { return int32_t(running_ >> 56); }

    // The index of the n-th set bit, counting from 0 (n below total()): the running counts
    // find the byte that holds it.
    int32_t nth(int32_t n) const {
        constexpr uint64_t kHighs = 0x8080808080808080u;
        const uint64_t past = ((running_ | kHighs) - kOnes * uint64_t(n + 1)) & kHighs;
        const int32_t shift = __builtin_ctzll(past) & ~7;
        const int32_t before = int32_t(((running_ << 8) >> shift) & 0xFF);
        return shift + kNthBitOfByte[(mask_ >> shift) & 0xFF][size_t(n - before)];
    }

private:
    static constexpr uint64_t kOnes = 0x0101010101010101u;

    // Byte k: the set bits of byte k.
    static uint64_t byteCounts(uint64_t m) {
        m -= (m >> 1) & 0x5555555555555555u;
        m = (m & 0x3333333333333333u) + ((m >> 2) & 0x3333333333333333u);
        return (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    }

    uint64_t mask_;
    // Byte k: the set bits of bytes 0 to k, at most 64, so no byte carries into the next.
    uint64_t running_;
};

inline int32_t setBits(uint64_t m) {
    return BitCounts(m).total();
}

} // namespace runemill
