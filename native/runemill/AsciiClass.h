// A set of ASCII bytes and the run of its members at an offset: the inner loop of pattern
// parts. No byte from 0x80 up is ever a member, so a run stops at every multi-byte character
// and its caller decides that character by itself.
//
// Where the set is a few ranges of bytes (digits, letters, everything but blanks), or all of
// ASCII but a few ranges, sixty-four bytes are classified at a time with SSE2, and the
// classification is kept: the next run, which usually begins a few bytes further on, is read
// from it. So an object serves one text that does not change while it is read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runemill {

class AsciiClass {
public:
    static constexpr int kRanges = 4;

    AsciiClass() = default;

    // The ASCII bytes b for which member(b) holds.
    template <class Member> explicit AsciiClass(Member member) {
        for (int b = 0; b < 0x80; ++b)
            in_[b] = member(uint8_t(b));
        prepareVector();
    }

    bool contains(uint8_t b) const { return in_[b]; }

    // The first offset in [q, limit) whose byte is not a member, else limit; limit <= end and
    // nothing at or after end is read.
    int32_t runEnd(const uint8_t* text, int32_t q, int32_t limit, int32_t end) const {
#if defined(__SSE2__)
        while (vector_ && q < limit) {
            const uintptr_t at = reinterpret_cast<uintptr_t>(text + q);
            if (at - classified_.from >= kClassified) {
                if (uintptr_t(end - q) < kClassified)
                    break;
                classify(text + q);
            }
            const uint64_t skipped = at - classified_.from;
            const uint64_t outside = classified_.outside >> skipped;
            if (outside)
                return std::min(q + int32_t(__builtin_ctzll(outside)), limit);
            q += int32_t(kClassified - skipped);
        }
        q = std::min(q, limit);
#else
        (void)end;
#endif
        while (q < limit && in_[text[q]])
            ++q;
        return q;
    }

private:
    // Describes the set by its ranges of bytes or by the ranges of ASCII outside it, whichever
    // are fewer, when there are at most kRanges of them.
    void prepareVector() {
        int counts[2] = {0, 0};
        Range ranges[2][kRanges];
        for (const bool inverted : {false, true}) {
            int& count = counts[inverted];
            for (int b = 0; b < 0x80; ++b) {
                if (in_[b] == inverted || (b > 0 && in_[b - 1] != inverted))
                    continue;
                int last = b;
                while (last + 1 < 0x80 && in_[last + 1] != inverted)
                    ++last;
                if (count < kRanges)
                    ranges[inverted][count] = {int8_t(b - 1), int8_t(last)};
                ++count;
            }
        }
        inverted_ = counts[1] < counts[0];
        rangeCount_ = counts[inverted_];
        vector_ = rangeCount_ <= kRanges;
        for (int i = 0; vector_ && i < rangeCount_; ++i) {
            std::memset(beforeLow_[i], ranges[inverted_][i].beforeLow, 16);
            std::memset(high_[i], ranges[inverted_][i].high, 16);
        }
    }

#if defined(__SSE2__)
    // Classifies the sixty-four bytes from at.
    void classify(const uint8_t* at) const {
        uint64_t outside = 0;
        for (int i = 0; i < 4; ++i)
            outside |= uint64_t(outsideMask(
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i))))
                       << (16 * i);
        classified_.outside = outside;
        classified_.from = reinterpret_cast<uintptr_t>(at);
    }

    // One bit per byte of v that is not a member. Bytes from 0x80 up are negative, below
    // every range, so they fall outside the ranges and count as non-members either way.
    uint32_t outsideMask(__m128i v) const {
        static_assert(kRanges == 4);
        switch (rangeCount_) {
        case 0:
            return outsideMask<0>(v);
        case 1:
            return outsideMask<1>(v);
        case 2:
            return outsideMask<2>(v);
        case 3:
            return outsideMask<3>(v);
        default:
            return outsideMask<4>(v);
        }
    }

    template <int kCount> uint32_t outsideMask(__m128i v) const {
        __m128i inRanges = _mm_setzero_si128();
        for (int i = 0; i < kCount; ++i) {
            const __m128i fromLow = _mm_cmpgt_epi8(v, load(beforeLow_[i]));
            const __m128i pastHigh = _mm_cmpgt_epi8(v, load(high_[i]));
            inRanges = _mm_or_si128(inRanges, _mm_andnot_si128(pastHigh, fromLow));
        }
        const uint32_t hits = uint32_t(_mm_movemask_epi8(inRanges));
        return inverted_ ? hits | uint32_t(_mm_movemask_epi8(v)) : ~hits & 0xFFFF;
    }

    static __m128i load(const int8_t* bytes) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }
#endif

    // A range holds the bytes b with beforeLow < b <= high, compared as signed bytes.
    struct Range {
        int8_t beforeLow;
        int8_t high;
    };

    bool in_[0x100] = {};
    // The ranges, each bound repeated across sixteen lanes.
    alignas(16) int8_t beforeLow_[kRanges][16] = {};
    alignas(16) int8_t high_[kRanges][16] = {};
    int rangeCount_ = 0;
    bool inverted_ = false;
    bool vector_ = false;
    static constexpr uintptr_t kClassified = 64;
    // The last bytes classified: where they begin and one bit per byte that is not a member. A
    // copy starts with nothing classified, so copying never reads what the thread that searches
    // with the original may be writing.
    struct Classified {
        uintptr_t from = 0;
        uint64_t outside = 0;
        Classified() = default;
        Classified(const Classified&) noexcept {}
        Classified& operator=(const Classified&) noexcept {
            from = 0;
            outside = 0;
            return *this;
        }
    };
    mutable Classified classified_;
};

} // namespace runemill
