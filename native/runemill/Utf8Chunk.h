// Sixteen bytes of UTF-8 read at once, stepped as Utf8Step.h steps them. When every byte that
// the leads of a chunk cover is a continuation byte, the chunk's masks alone fix the steps:
// each non-continuation byte starts a character, each continuation byte that no lead covers is
// a stray one, and the last lead may cover up to three bytes past the chunk.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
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
    uint32_t atLeast(uint8_t b) const {
        return maskOf(_mm_cmpeq_epi8(_mm_max_epu8(bytes_, splat(b)), bytes_));
    }

private:
    static __m128i splat(uint8_t b) {
        return _mm_set1_epi8(char(b));
    }
    static uint32_t maskOf(__m128i v) {
        return uint32_t(_mm_movemask_epi8(v));
    }

    __m128i bytes_;
#else
    explicit ChunkBytes(const uint8_t* p) : bytes_(p) {}

    uint32_t high() const {
        return atLeast(0x80);
    }
    uint32_t equal(uint8_t b) const {
        uint32_t m = 0;
        for (int32_t i = 0; i < kChunkBytes; ++i)
            m |= uint32_t(bytes_[i] == b) << i;
        return m;
    }
    uint32_t atLeast(uint8_t b) const {
        uint32_t m = 0;
        for (int32_t i = 0; i < kChunkBytes; ++i)
            m |= uint32_t(bytes_[i] >= b) << i;
        return m;
    }

private:
    const uint8_t* bytes_;
#endif
};

// The steps through the first length bytes of a chunk (1 <= length <= kChunkBytes).
struct ChunkSteps {
    uint32_t leads;  // characters begun: the non-continuation bytes
    uint32_t strays; // continuation bytes that no lead covers
    bool inStep;     // every byte a lead covers within length is a continuation byte
    int32_t next;    // offset from the chunk after the last character begun, at least length
};

inline ChunkSteps chunkSteps(const ChunkBytes& chunk, int32_t length) {
    const uint32_t within = (1u << length) - 1;
    const uint32_t high = chunk.high() & within;
    const uint32_t lead2 = chunk.atLeast(0xC0) & within;
    const uint32_t continuation = high & ~lead2;
    // Only the last lead can cover bytes past length, so the highest covered bit ends it.
    const uint32_t covered =
        lead2 << 1 | (chunk.atLeast(0xE0) & within) << 2 | (chunk.atLeast(0xF0) & within) << 3;
    ChunkSteps s;
    s.leads = within & ~continuation;
    s.strays = continuation & ~covered;
    s.inStep = (covered & within & ~continuation) == 0;
    s.next = covered >> length ? 32 - __builtin_clz(covered) : length;
    return s;
}

} // namespace runemill
