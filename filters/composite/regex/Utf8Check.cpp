#include "filters/composite/regex/Utf8Check.h"

#include "core/text/streams/Utf8Validation.h"
#include "runemill_shares.h"

#include <algorithm>
#include <array>

namespace regex {

namespace {

bool isContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

// Length of the valid sequence at p (p < end), or 0 when none starts there.
int32_t sequenceLength(const uint8_t* p, const uint8_t* end) {
    const uint8_t b = p[0];
    if (b < 0x80)
        return 1;
    int32_t length;
    uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0; // overlong
        else if (b == 0xED)
            high = 0x9F; // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90; // overlong
        else if (b == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int32_t i = 2; i < length; ++i)
        if (!isContinuation(p[i]))
            return 0;
    return length;
}

// The offset of the first byte of [0, end - begin) that starts no valid sequence, or -1:
// the plain scan, run only where the fast check found an error.
int32_t locateInvalid(const uint8_t* begin, const uint8_t* end) {
    for (const uint8_t* p = begin; p < end;) {
        const int32_t n = sequenceLength(p, end);
        if (n == 0)
            return int32_t(p - begin);
        p += n;
    }
    return -1;
}

// The text is checked in windows by the fast check, so that an error is located by the plain
// scan within one window only.
constexpr int32_t kWindowBytes = 1 << 16;
// Continuation bytes a well-formed character has after its lead.
constexpr int32_t kMaxContinuations = 3;

// The first invalid byte of [0, length), found on the calling thread alone.
int32_t firstInvalidOnOneThread(const char* text, int32_t length) {
    const auto* const bytes = reinterpret_cast<const uint8_t*>(text);
    // Invariant: [0, from) is well-formed, so from is a character boundary and the rest can be
    // checked on its own.
    for (int32_t from = 0; from < length;) {
        int32_t to = length;
        if (length - from > kWindowBytes) {
            // A window that ends inside a character would fail for it: end before its lead.
            to = from + kWindowBytes;
            for (int32_t back = 0; back < kMaxContinuations && isContinuation(bytes[to]); ++back)
                --to;
        }
        if (!isWellFormedUtf8(text + from, size_t(to - from))) {
            const int32_t invalid = locateInvalid(bytes + from, bytes + length);
            return invalid < 0 ? invalid : from + invalid;
        }
        from = to;
    }
    return -1;
}

// Texts of at least two shares of this size are checked by several threads.
constexpr int64_t kShareBytes = int64_t(8) << 20;

// A text cut at character starts, each share checked on its own.
struct Shares {
    const char* text = nullptr;
    std::array<int32_t, RM_MAX_SHARES + 1> cuts{};
    std::array<int32_t, RM_MAX_SHARES> invalid{};
};

void checkShare(void* context, int32_t share) {
    auto& shares = *static_cast<Shares*>(context);
    const int32_t from = shares.cuts[size_t(share)];
    shares.invalid[size_t(share)] =
        firstInvalidOnOneThread(shares.text + from, shares.cuts[size_t(share) + 1] - from);
}

} // namespace

int32_t firstInvalidUtf8(const char* text, int32_t length) {
    const int32_t count = SharesFor(length, kShareBytes);
    if (count == 1)
        return firstInvalidOnOneThread(text, length);
    const auto* const bytes = reinterpret_cast<const uint8_t*>(text);
    // Each share but the first starts at a lead byte, where a well-formed text has a boundary.
    Shares shares;
    shares.text = text;
    for (int32_t share = 1; share < count; ++share) {
        int32_t cut = int32_t(int64_t(length) * share / count);
        for (int32_t back = 0; back < kMaxContinuations && isContinuation(bytes[cut]); ++back)
            --cut;
        shares.cuts[size_t(share)] = cut;
    }
    shares.cuts[size_t(count)] = length;
    RunShares(count, checkShare, &shares);
    // The shares before the first invalid one are well-formed, so it starts at a boundary and
    // the first invalid sequence of the rest is the text's.
    for (int32_t share = 0; share < count; ++share) {
        if (shares.invalid[size_t(share)] >= 0) {
            const int32_t from = shares.cuts[size_t(share)];
            const int32_t rest = firstInvalidOnOneThread(text + from, length - from);
            return rest < 0 ? rest : from + rest;
        }
    }
    return -1;
}

namespace {

// [0, validEnd) of the text in the state named by generation is valid UTF-8.
struct KnownStart {
    uint64_t generation = 0;
    int32_t validEnd = 0;
};

// Texts searched by turns (several documents, a filter and a script) each keep their entry.
constexpr size_t kKnownStates = 8;

// One memo per thread, so that no lock is needed; a generation names one state in any thread.
thread_local std::array<KnownStart, kKnownStates> knownStarts;
thread_local size_t nextKnownStart = 0;

KnownStart& knownStartOf(uint64_t generation) {
    for (KnownStart& known : knownStarts)
        if (known.generation == generation)
            return known;
    KnownStart& oldest = knownStarts[nextKnownStart];
    nextKnownStart = (nextKnownStart + 1) % kKnownStates;
    oldest = {generation, 0};
    return oldest;
}

} // namespace

int32_t firstInvalidUtf8(std::string_view text, int32_t finish, uint64_t generation) {
    if (generation == 0)
        return firstInvalidUtf8(text.data(), finish);
    KnownStart& known = knownStartOf(generation);
    if (finish > known.validEnd) {
        // The valid start ends on a character boundary, so the rest is checked on its own: a
        // sequence found invalid there is the first invalid one of the whole range.
        const int32_t invalid =
            firstInvalidUtf8(text.data() + known.validEnd, finish - known.validEnd);
        if (invalid < 0) {
            known.validEnd = finish;
            return -1;
        }
        known.validEnd += invalid;
        return known.validEnd;
    }
    if (finish == known.validEnd || !isContinuation(uint8_t(text[size_t(finish)])))
        return -1;
    // A range that ends inside a character: the cut character is the first invalid one (the
    // valid start begins with a lead byte, so the step back ends inside it).
    int32_t lead = finish - 1;
    while (isContinuation(uint8_t(text[size_t(lead)])))
        --lead;
    return lead;
}

void rememberValidUtf8(uint64_t generation, int32_t validEnd) {
    if (generation == 0)
        return;
    KnownStart& known = knownStartOf(generation);
    known.validEnd = std::max(known.validEnd, validEnd);
}

} // namespace regex
