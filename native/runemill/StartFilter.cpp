// The start filter of literal searches: building its positions and scanning with them.
#include "StartFilter.h"

#include "Utf8Step.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace runemill {

namespace {

// The first bytes of the text characters that can stand for code: code itself, and every
// character the table turns into it.
std::array<bool, 256> leadsOf(int32_t code, const TranslationTable& table) {
    std::array<bool, 256> leads{};
    leads[uint32_t(code) & 0xFF] = true;
    if (table.active())
        for (int32_t i = 0; i < table.count; ++i)
            if (table.to[i] == code && !isIllFormedByte(table.from[i]))
                leads[uint32_t(table.from[i]) & 0xFF] = true;
    return leads;
}

bool anyAbove(const std::array<bool, 256>& bytes, uint32_t limit) {
    for (uint32_t b = limit + 1; b < 256; ++b)
        if (bytes[b])
            return true;
    return false;
}

} // namespace

StartFilter::StartFilter(const FindString& find, const TranslationTable& table) {
    if (!find.valid() || !find.literalAt(0)) {
        // Any character may begin a match.
        std::array<bool, 256> any;
        any.fill(true);
        add(any);
        prepareVector();
        return;
    }
    for (int32_t j = 0; j < find.count && find.literalAt(j); ++j) {
        const std::array<bool, 256> leads = leadsOf(find.codes[j], table);
        if (!add(leads))
            break;
        if (table.active()) {
            // Only an ASCII character is sure to end at the next byte.
            if (anyAbove(leads, 0x7F))
                break;
            continue;
        }
        // Untranslated, the character's other bytes are known.
        const uint32_t code = uint32_t(find.codes[j]);
        const int32_t length = packedLength(int32_t(code));
        int32_t b = 1;
        while (b < length && addExact(uint8_t(code >> (8 * b))))
            ++b;
        if (b < length)
            break;
    }
    prepareVector();
}

// Each set repeated across sixteen lanes and padded to the widest set with one of its own
// bytes. An empty first set lets nothing through, which the scalar scan does alone.
void StartFilter::prepareVector() {
    vector_ = positions_[0].count > 0;
    for (int k = 0; k < count_; ++k) {
        const Position& position = positions_[size_t(k)];
        vector_ = vector_ && position.count <= kSetBytes;
        widest_ = std::max(widest_, position.count);
        for (int i = 0; i < kSetBytes; ++i) {
            const uint8_t b = position.bytes[size_t(i < position.count ? i : 0)];
            std::memset(splat_[k][i], b, 16);
        }
    }
}

bool StartFilter::add(const std::array<bool, 256>& bytes) {
    if (count_ == kPositions)
        return false;
    Position position;
    position.allowed = bytes;
    for (uint32_t b = 0; b < 256; ++b) {
        if (!bytes[b])
            continue;
        if (position.count < kSetBytes)
            position.bytes[size_t(position.count)] = uint8_t(b);
        ++position.count;
    }
    // Past the first position a large set would cost the vector scan more than it saves.
    if (count_ > 0 && position.count > kSetBytes)
        return false;
    positions_[size_t(count_++)] = position;
    return true;
}

bool StartFilter::addExact(uint8_t byte) {
    std::array<bool, 256> only{};
    only[byte] = true;
    return add(only);
}

bool StartFilter::passes(const uint8_t* text, int32_t p, int32_t end) const {
    for (int k = 0; k < count_; ++k) {
        if (p + k >= end)
            return false;
        if (!positions_[size_t(k)].allowed[text[p + k]])
            return false;
    }
    return true;
}

int32_t StartFilter::next(const uint8_t* text, int32_t p, int32_t limit, int32_t end) const {
    if (count_ == 1 && positions_[0].count == 1) {
        const void* hit = std::memchr(text + p, positions_[0].bytes[0], size_t(limit - p));
        return hit ? int32_t(static_cast<const uint8_t*>(hit) - text) : limit;
    }
#if defined(__SSE2__)
    if (vector_)
        return nextVector(text, p, limit, end);
#endif
    return nextScalar(text, p, limit, end);
}

int32_t StartFilter::nextScalar(const uint8_t* text, int32_t p, int32_t limit, int32_t end) const {
    while (p < limit && !passes(text, p, end))
        ++p;
    return p;
}

#if defined(__SSE2__)
namespace {

using Splat = uint8_t[StartFilter::kSetBytes][16];

__m128i load(const uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The scan reads faster than some machines' own prefetching fetches; asking ahead halves its
// time there. A prefetch never faults, so it may point past the text.
constexpr uintptr_t kPrefetchAhead = 2048;

void prefetchAhead(const uint8_t* at) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(at) + kPrefetchAhead),
                 _MM_HINT_T0);
}

// Moves p to the first offset in [p, limit) that passes, answering true, checking sixteen
// offsets at a time while the bytes of the last position stay before end; false with p where
// the vector scan had to stop. kCount positions, each set padded to kBytes bytes.
template <int kCount, int kBytes>
bool scanVector(const uint8_t* text, int32_t& at, int32_t limit, int32_t end, const Splat* splat) {
    __m128i sets[kCount][kBytes];
    for (int k = 0; k < kCount; ++k)
        for (int i = 0; i < kBytes; ++i)
            sets[k][i] = load(splat[k][i]);
    const int32_t lastBlock = std::min(end - 16 - (kCount - 1), limit - 1);
    int32_t p = at;
    for (; p <= lastBlock; p += 16) {
        prefetchAhead(text + p);
        __m128i pass = _mm_set1_epi8(char(0xFF));
        for (int k = 0; k < kCount; ++k) {
            const __m128i v = load(text + p + k);
            __m128i in = _mm_cmpeq_epi8(v, sets[k][0]);
            for (int i = 1; i < kBytes; ++i)
                in = _mm_or_si128(in, _mm_cmpeq_epi8(v, sets[k][i]));
            pass = _mm_and_si128(pass, in);
        }
        uint32_t lanes = uint32_t(_mm_movemask_epi8(pass));
        if (limit - p < 16)
            lanes &= (1u << (limit - p)) - 1;
        if (lanes) {
            at = p + __builtin_ctz(lanes);
            return true;
        }
    }
    at = p;
    return false;
}

using ScanVector = bool (*)(const uint8_t*, int32_t&, int32_t, int32_t, const Splat*);

template <int kBytes> ScanVector scanFor(int count) {
    static_assert(StartFilter::kPositions == 3);
    return count == 1   ? scanVector<1, kBytes>
           : count == 2 ? scanVector<2, kBytes>
                        : scanVector<3, kBytes>;
}

} // namespace

int32_t StartFilter::nextVector(const uint8_t* text, int32_t p, int32_t limit, int32_t end) const {
    static_assert(kSetBytes == 4);
    const ScanVector scan = widest_ == 1   ? scanFor<1>(count_)
                            : widest_ == 2 ? scanFor<2>(count_)
                                           : scanFor<4>(count_);
    if (scan(text, p, limit, end, splat_))
        return p;
    return p < limit ? nextScalar(text, p, limit, end) : limit;
}
#endif

} // namespace runemill
