// The UTF-8 character exports: reading one character, counting, stepping and converting a
// range to packed characters. Stepping and counting follow Utf8Step.h: a byte that begins no
// well-formed character within the range is one character, for every export alike.
#include "Translation.h"
#include "Utf8Chunk.h"
#include "Utf8Step.h"
#include "YieldCounter.h"
#include "runemill_utf8.h"

namespace {

using runemill::StepResult;

// Counts up to limit characters from p, moving p past them. Whole chunks are counted at once while
// one fits before end and within the limit; a chunk whose masks do not tell its characters is
// stepped one character.
int32_t countRun(const uint8_t* text, int32_t& p, int32_t end, int32_t limit) {
    using runemill::kChunkBytes;
    int32_t n = 0;
    while (p < end && n < limit) {
        if (end - p >= kChunkBytes && limit - n >= kChunkBytes) {
            const runemill::ChunkSteps s = runemill::chunkSteps(text + p, end - p);
            if (s.inStep) {
                n += __builtin_popcount(s.leads | s.strays);
                p += s.next;
                continue;
            }
        }
        p += runemill::charLength(text + p, end - p);
        ++n;
    }
    return n;
}

// The shared shape of the three single-character readers: outputs written only on success,
// next always.
template <class Step>
RmBool readChar(Step step, const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                int32_t* value, int32_t* next) {
    if (!start || !value || !next)
        return 0;
    StepResult r;
    if (!step(text, offset, end, r)) {
        *next = r.next;
        return 0;
    }
    *start = r.start;
    *value = runemill::packChar(text + r.start, r.length);
    *next = r.next;
    return 1;
}

} // namespace

RmBool utf8_GetNextCharValue(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                             int32_t* length, int32_t* code, int32_t* next) {
    return runemill::readNextCharValue(text, offset, end, start, length, code, next);
}

RmBool utf8_GetNextCharAsLong(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                              int32_t* value, int32_t* next) {
    return readChar(runemill::stepForward, text, offset, end, start, value, next);
}

RmBool utf8_GetCharAsLong(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                          int32_t* value, int32_t* next) {
    return readChar(runemill::stepAt, text, offset, end, start, value, next);
}

RmBool utf8_GetPrevCharAsLong(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                              int32_t* value, int32_t* next) {
    return readChar(runemill::stepBack, text, offset, end, start, value, next);
}

RmBool utf8_CountCharacters(const uint8_t* text, int32_t start, int32_t end, int32_t* count) {
    if (!count)
        return 0;
    *count = 0;
    if (!text || start < 0 || start > end)
        return 0;
    int32_t p = start;
    *count = countRun(text, p, end, INT32_MAX);
    return 1;
}

RmBool utf8_CountCharactersTask(const uint8_t* text, int32_t start, int32_t end, int32_t* count,
                                intptr_t context, RmYieldCallback callback) {
    if (!count)
        return 0;
    *count = 0;
    if (!text || start < 0 || start > end)
        return 0;
    // Counted in runs that end where the callback is due, so it comes after exactly YieldMax
    // characters with the offset after the last of them.
    runemill::YieldCounter counter(context, callback);
    int32_t p = start;
    int32_t total = 0;
    while (p < end) {
        const int32_t n = countRun(text, p, end, counter.stepsToCallback());
        total += n;
        if (!counter.steps(n, p))
            break;
    }
    *count = total;
    return 1;
}

RmBool utf8_CountToOffset(const uint8_t* text, int32_t start, int32_t end, int32_t* count,
                          int32_t* offset) {
    if (!count || !offset)
        return 0;
    *offset = end;
    if (*count < 1)
        return 0;
    if (!text || start < 0 || start >= end) {
        *count = 0;
        return 0;
    }
    // From the start of the character that holds start, as utf8_GetCharAsLong reads it; then
    // as utf8_CountCharacters counts.
    int32_t p = runemill::characterStart(text, start, end);
    int32_t steps = 0;
    for (; steps < *count && p < end; ++steps)
        p += runemill::charLength(text + p, end - p);
    if (steps == *count) {
        *offset = p;
        return 1;
    }
    *count = steps;
    return 0;
}

RmBool utf8_StringToLongArray(const uint8_t* text, int32_t start, int32_t end,
                              const int32_t* tableFrom, const int32_t* tableTo, int32_t tableCount,
                              int32_t* out, int32_t* outCount) {
    if (!text || !out || !outCount || start < 0 || start >= end)
        return 0;
    const runemill::TranslationTable table{tableFrom, tableTo, tableCount};
    int32_t n = 0;
    StepResult r;
    for (int32_t p = start; runemill::stepForward(text, p, end, r); p = r.next)
        out[n++] = runemill::maskChar(runemill::packChar(text + r.start, r.length), table);
    *outCount = n;
    return 1;
}
