// Break search and wrap points. Break sets are compared as they are, by linear scan, so
// their order does not matter. Wrap points go into a list sized from the range up front, so
// a typical wrap never grows it; the scans for them take the text 64 bytes at a time wherever
// the block's masks tell its characters (Utf8Chunk.h) and step single characters elsewhere.
#include "Block.h"
#include "SelectionList.h"
#include "Translation.h"
#include "Utf8Chunk.h"
#include "Utf8Step.h"
#include "YieldCounter.h"
#include "runemill_breaks.h"

#include <algorithm>

namespace runemill {
namespace {

constexpr int32_t kWrapListStepBytes = 1'000'000;
constexpr uint8_t kSpace = 0x20;

bool setValid(const int32_t* set, int32_t count) {
    return count < 1 || set;
}

// Left side: moves selStart down while the character before it keeps the side going.
// Answers false on an undecodable character or a stop; limitReached tells the limit was met.
bool widenLeft(const uint8_t* text, int32_t start, int32_t end, const int32_t* set, int32_t count,
               bool over, int32_t& selStart, bool& limitReached, YieldCounter& yield) {
    for (int32_t p = selStart;;) {
        if (p <= start) {
            selStart = start;
            limitReached = true;
            return true;
        }
        StepResult c;
        if (!stepBack(text, p, end, c))
            return false;
        if (inList(packChar(text + c.start, c.length), set, count) != over) {
            selStart = c.next;
            return true;
        }
        p = c.start;
        if (!yield.step(start))
            return false;
    }
}

// Right side: moves selEnd up while the character at it keeps the side going.
bool widenRight(const uint8_t* text, int32_t start, int32_t end, const int32_t* set, int32_t count,
                bool over, int32_t& selEnd, bool& limitReached, YieldCounter& yield) {
    for (int32_t p = selEnd;;) {
        if (p >= end) {
            selEnd = end;
            limitReached = true;
            return true;
        }
        StepResult c;
        if (!stepForward(text, p, end, c))
            return false;
        if (inList(packChar(text + c.start, c.length), set, count) != over) {
            selEnd = c.start;
            return true;
        }
        p = c.next;
        if (!yield.step(start))
            return false;
    }
}

enum class Wrap { Hard, Space };

enum class Line { Point, Done, Undecodable };

// Characters are counted as utf8_CountCharacters counts them: a lead byte's length, whatever
// the bytes it covers hold, and a stray continuation byte as one character of its own. A
// character cut off by end cannot be decoded. Blocks whose characters their masks tell are
// taken whole (Utf8Chunk.h); elsewhere one character is stepped at a time.

// The byte length of the character at p; 0 when end cuts it off.
int32_t characterLength(const uint8_t* text, int32_t p, int32_t end) {
    const int32_t length = leadLength(text[p]);
    return length <= end - p ? length : 0;
}

// The point after chars characters from p; Done when fewer are left.
Line nextHardPoint(const uint8_t* text, int32_t p, int32_t end, int32_t chars, int32_t& point) {
    for (int32_t left = chars; left > 0;) {
        BlockStarts b;
        if (end - p >= BlockBytes::kReach && blockStarts(BlockBytes(text + p), b)) {
            const int32_t begun = setBits(b.starts);
            if (begun >= left) {
                const int32_t at = p + nthSetBit(b.starts, left - 1);
                point = at + leadLength(text[at]);
                return Line::Point;
            }
            left -= begun;
            p += BlockBytes::kBytes + b.spill;
            continue;
        }
        if (p >= end)
            return Line::Done;
        const int32_t length = characterLength(text, p, end);
        if (length == 0)
            return Line::Undecodable;
        p += length;
        --left;
    }
    point = p;
    return Line::Point;
}

// A run counts bytes from p; a line break starts it again behind the break. The point goes
// right after the run's last space (which stays on the line before), or, in a run without
// one, where the run ended: after the character that reaches runEnd. Done when the run
// reaches the end of the range.
Line nextSpacePoint(const uint8_t* text, int32_t p, int32_t end, int32_t bytes, int32_t& point) {
    int64_t runEnd = int64_t(p) + bytes;
    int32_t lastSpace = -1;
    while (p < runEnd && p < end) {
        BlockStarts b;
        if (end - p >= BlockBytes::kReach) {
            const BlockBytes block(text + p);
            if (blockStarts(block, b)) {
                const int64_t length = std::min<int64_t>(BlockBytes::kBytes, runEnd - p);
                const uint64_t within = length == 64 ? ~uint64_t(0) : (uint64_t(1) << length) - 1;
                const uint64_t starts = b.starts & within;
                const uint64_t breaks = (block.equal('\r') | block.equal('\n')) & starts;
                if (breaks) {
                    p += __builtin_ctzll(breaks) + 1;
                    runEnd = int64_t(p) + bytes;
                    lastSpace = -1;
                    continue;
                }
                const uint64_t spaces = block.equal(kSpace) & starts;
                if (spaces)
                    lastSpace = p + 63 - __builtin_clzll(spaces);
                // On to the first character that begins at or after the run's end.
                const uint64_t later = b.starts & ~within;
                p += later ? __builtin_ctzll(later) : BlockBytes::kBytes + b.spill;
                continue;
            }
        }
        const int32_t length = characterLength(text, p, end);
        if (length == 0)
            return Line::Undecodable;
        const uint8_t lead = text[p];
        if (lead == '\r' || lead == '\n') {
            runEnd = int64_t(p) + 1 + bytes;
            lastSpace = -1;
        } else if (lead == kSpace) {
            lastSpace = p;
        }
        p += length;
    }
    if (p >= end)
        return Line::Done;
    point = lastSpace >= 0 ? lastSpace + 1 : p;
    return Line::Point;
}

// A point between a CR and its LF goes after the LF: the pair is one line break.
int32_t afterLineBreak(const uint8_t* text, int32_t point, int32_t end) {
    return point < end && text[point - 1] == '\r' && text[point] == '\n' ? point + 1 : point;
}

// Collects the points of [start, end) into points; false on an undecodable character or when
// the list cannot grow. A stop keeps the points so far.
bool collectWrapPoints(Wrap wrap, const uint8_t* text, int32_t start, int32_t end, int32_t perLine,
                       SelectionListBuilder& points, YieldCounter& yield) {
    // Invariant: every point lies beyond the one before, so each pass moves p forward. A hard
    // wrap counts from the start of the character that holds start, as utf8_CountToOffset.
    const int32_t first = wrap == Wrap::Hard && start < end ? characterStart(text, start) : start;
    for (int32_t p = first; p < end && !yield.stopped();) {
        int32_t point = end;
        const Line line = wrap == Wrap::Hard ? nextHardPoint(text, p, end, perLine, point)
                                             : nextSpacePoint(text, p, end, perLine, point);
        if (line == Line::Undecodable)
            return false;
        if (line == Line::Done)
            break;
        if (wrap == Wrap::Hard)
            point = afterLineBreak(text, point, end);
        if (!points.append(point, point))
            return false;
        p = point;
        yield.step(p);
    }
    return true;
}

RmBool computeWrapPoints(Wrap wrap, RmHandle text, int32_t start, int32_t end, int32_t perLine,
                         RmHandle* list, int32_t* values, intptr_t context,
                         RmYieldCallback callback) {
    if (!text || !list || !values || perLine < 1 || start < 0 || end < start ||
        end > blockSize(text))
        return 0;
    // One point per line's worth of bytes: all a hard wrap needs, and most word wraps.
    const int64_t expected = int64_t(end - start) / perLine * 8;
    SelectionListBuilder points(int32_t(expected < INT32_MAX ? expected : INT32_MAX & ~7),
                                kWrapListStepBytes);
    if (!points.allocated())
        return 0;
    YieldCounter yield(context, callback);
    const auto* bytes = static_cast<const uint8_t*>(LockBlock(text));
    const bool collected = collectWrapPoints(wrap, bytes, start, end, perLine, points, yield);
    UnlockBlock(text);
    if (!collected)
        return 0;
    *values = points.values();
    *list = points.release(true);
    return 1;
}

} // namespace
} // namespace runemill

using namespace runemill;

RmBool utf8_FindBreaks(const uint8_t* text, int32_t start, int32_t end, const int32_t* leftSet,
                       int32_t leftCount, RmBool leftMode, const int32_t* rightSet,
                       int32_t rightCount, RmBool rightMode, int32_t* selStart, int32_t* selEnd,
                       RmBool* found, intptr_t context, RmYieldCallback callback) {
    if (!found)
        return 0;
    *found = 0;
    if (!text || !selStart || !selEnd || start < 0 || end < start || *selStart < 0 || *selEnd < 0 ||
        !setValid(leftSet, leftCount) || !setValid(rightSet, rightCount))
        return 0;
    bool limitReached = false;
    if (leftCount > 0) {
        YieldCounter yield(context, callback, YieldCounter::Answer::ContinueOnNonZero);
        if (!widenLeft(text, start, end, leftSet, leftCount, leftMode == 1, *selStart, limitReached,
                       yield))
            return 0;
    }
    if (rightCount > 0) {
        YieldCounter yield(context, callback, YieldCounter::Answer::ContinueOnNonZero);
        if (!widenRight(text, start, end, rightSet, rightCount, rightMode == 1, *selEnd,
                        limitReached, yield))
            return 0;
    }
    *found = limitReached ? 0 : 1;
    return 1;
}

RmBool utf8_ComputeBreaks(RmHandle text, int32_t start, int32_t end, int32_t charsPerLine,
                          RmHandle* list, int32_t* values, intptr_t context,
                          RmYieldCallback callback) {
    return computeWrapPoints(Wrap::Hard, text, start, end, charsPerLine, list, values, context,
                             callback);
}

RmBool utf8_ComputeSpaceBreaks(RmHandle text, int32_t start, int32_t end, int32_t bytesPerLine,
                               RmHandle* list, int32_t* values, intptr_t context,
                               RmYieldCallback callback) {
    return computeWrapPoints(Wrap::Space, text, start, end, bytesPerLine, list, values, context,
                             callback);
}
