#include "core/text/streams/Utf8Validation.h"

#include <QByteArrayView>

#include <sys/platform/x86.h>

#include <cstdint>
#include <immintrin.h>

namespace {

// The lookup method of Keiser and Lemire: three table lookups on the nibbles of each byte and
// of the byte before it flag every error of a two-byte window; whether a continuation byte is
// owed to a three- or four-byte lead two or three bytes back is checked beside them.
constexpr uint8_t kTooShort = 1 << 0;
constexpr uint8_t kTooLong = 1 << 1;
constexpr uint8_t kOverlong3 = 1 << 2;
constexpr uint8_t kTooLarge = 1 << 3;
constexpr uint8_t kSurrogate = 1 << 4;
constexpr uint8_t kOverlong2 = 1 << 5;
constexpr uint8_t kTooLarge1000 = 1 << 6;
constexpr uint8_t kOverlong4 = 1 << 6;
constexpr uint8_t kTwoConts = 1 << 7;
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;
constexpr size_t kWidth = 32;

#define VORLANE_AVX2 __attribute__((target("avx2")))

VORLANE_AVX2 __m256i lookup(__m256i nibbles, const uint8_t (&table)[16]) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table));
    return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(half), nibbles);
}

// The bytes of input shifted back by n, the first n taken from the end of previous.
template <int n> VORLANE_AVX2 __m256i before(__m256i input, __m256i previous) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - n);
}

VORLANE_AVX2 __m256i highNibbles(__m256i bytes) {
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

// Error bits of the 32 bytes of input, given the 32 bytes before them.
VORLANE_AVX2 __m256i errorsOf(__m256i input, __m256i previous) {
    static constexpr uint8_t kByte1High[16] = {kTooLong,
                                               kTooLong,
                                               kTooLong,
                                               kTooLong,
                                               kTooLong,
                                               kTooLong,
                                               kTooLong,
                                               kTooLong,
                                               kTwoConts,
                                               kTwoConts,
                                               kTwoConts,
                                               kTwoConts,
                                               kTooShort | kOverlong2,
                                               kTooShort,
                                               kTooShort | kOverlong3 | kSurrogate,
                                               kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};
    static constexpr uint8_t kByte1Low[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                              kCarry | kOverlong2,
                                              kCarry,
                                              kCarry,
                                              kCarry | kTooLarge,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
                                              kCarry | kTooLarge | kTooLarge1000,
                                              kCarry | kTooLarge | kTooLarge1000};
    static constexpr uint8_t kByte2High[16] = {
        kTooShort,
        kTooShort,
        kTooShort,
        kTooShort,
        kTooShort,
        kTooShort,
        kTooShort,
        kTooShort,
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
        kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
        kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
        kTooShort,
        kTooShort,
        kTooShort,
        kTooShort};
    const __m256i prev1 = before<1>(input, previous);
    const __m256i special = _mm256_and_si256(
        _mm256_and_si256(lookup(highNibbles(prev1), kByte1High),
                         lookup(_mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)), kByte1Low)),
        lookup(highNibbles(input), kByte2High));
    // A byte two after a lead of 0xE0 or more, or three after one of 0xF0 or more, must be a
    // continuation: exactly there the table flagged two continuations in a row.
    const __m256i third =
        _mm256_subs_epu8(before<2>(input, previous), _mm256_set1_epi8(char(0xDF)));
    const __m256i fourth =
        _mm256_subs_epu8(before<3>(input, previous), _mm256_set1_epi8(char(0xEF)));
    const __m256i owed =
        _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_or_si256(third, fourth), _mm256_setzero_si256()),
                         _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(owed, special);
}

// Lead bytes in the last three places that still owe continuations: non-zero there.
VORLANE_AVX2 __m256i unfinished(__m256i input) {
    const __m256i limits = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
    return _mm256_subs_epu8(input, limits);
}

struct Blocks {
    __m256i previous;
    __m256i errors;
    __m256i pending; // the previous block's unfinished sequences
};

VORLANE_AVX2 void check(Blocks& blocks, __m256i input) {
    if (_mm256_movemask_epi8(input) == 0) {
        // All ASCII: only a sequence left unfinished before it can be wrong.
        blocks.errors = _mm256_or_si256(blocks.errors, blocks.pending);
        blocks.pending = _mm256_setzero_si256();
    } else {
        blocks.errors = _mm256_or_si256(blocks.errors, errorsOf(input, blocks.previous));
        blocks.pending = unfinished(input);
    }
    blocks.previous = input;
}

VORLANE_AVX2 bool isWellFormedAvx2(const char* bytes, size_t count) {
    Blocks blocks{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    size_t at = 0;
    for (; at + kWidth <= count; at += kWidth) {
        check(blocks, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at)));
        if ((at & 0xFFF) == 0 && !_mm256_testz_si256(blocks.errors, blocks.errors))
            return false;
    }
    // The rest padded with ASCII blanks; a sequence cut at the very end shows as unfinished.
    alignas(32) char tail[kWidth];
    __builtin_memset(tail, ' ', kWidth);
    __builtin_memcpy(tail, bytes + at, count - at);
    check(blocks, _mm256_load_si256(reinterpret_cast<const __m256i*>(tail)));
    const __m256i errors = _mm256_or_si256(blocks.errors, blocks.pending);
    return _mm256_testz_si256(errors, errors);
}

} // namespace

bool isWellFormedUtf8(const char* bytes, size_t count) {
    // The C library's reading of the processor, made at start-up: asking the compiler's runtime
    // would run its own detection in every process that links this.
    static const bool avx2 = CPU_FEATURE_ACTIVE(AVX2);
    if (avx2)
        return isWellFormedAvx2(bytes, count);
    return QByteArrayView(bytes, qsizetype(count)).isValidUtf8();
}
