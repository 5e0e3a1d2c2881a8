// Break search and wrap points. Break sets are compared as they are, by linear scan, so
// their order does not matter. Wrap points go into a list sized from the range up front, so
// a typical wrap never grows it. Inserting breaks at the wrap points keeps them in memory only
// and then moves the text up once, from its end down, writing the breaks into the gaps. A large
// text moves, and is scanned for wrap points, in shares on a few threads of the library's own,
// which touch only the text and the points and never call back; a large hard wrap is inserted
// piece by piece, each piece moved right after its scan.
#include "Block.h"
#include "ReplaceInPlace.h"
#include "SelectionList.h"
#include "Translation.h"
#include "Utf8Chunk.h"
#include "Utf8Step.h"
#include "Workers.h"
#include "YieldCounter.h"
#include "runemill_breaks.h"

#if defined(__x86_64__)
#include <sys/platform/x86.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace runemill {
namespace {

constexpr int32_t kWrapListStepBytes = 1'000'000;
constexpr uint8_t kSpace = 0x20;

bool setValid(const int32_t* set, int32_t count) {
    return count < 1 || set;
}

// Left side: moves selStart down while the character before it keeps the side going.
// Answers false on a stop or a selStart past end; limitReached tells the limit was met.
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
        const int32_t at = p;
        if (inList(readPacked(text, p, end), set, count) != over) {
            selEnd = at;
            return true;
        }
        if (!yield.step(start))
            return false;
    }
}

enum class Wrap { Hard, Space };

// Characters are counted as utf8_CountCharacters counts them (Utf8Step.h): a well-formed
// sequence is one character, and so is each byte that begins none. A scan starts at the
// character that holds the range's start, so that no point falls inside a character; the
// word wrap measures its first run in bytes from the range's start, so that a range shorter
// than a line has no point. Both scans run straight through the text, taking whole blocks
// whose characters their masks tell (Utf8Chunk.h) and stepping one character at a time
// elsewhere; a block that holds a point goes on from the point, so no byte is read twice
// except the few between a word-wrap point and the block it was found in.

// The bits of a block from bit n on (0 <= n <= 64).
uint64_t bitsFrom(int32_t n) {
    return n < BlockBytes::kBytes ? ~uint64_t(0) << n : 0;
}

// Hands each point to sink, which answers false when it cannot take it. False on a refused
// point; a stop keeps the points so far. Block reads the
// blocks (Utf8Chunk.h).
template <class Sink, class Block> class PointScan {
public:
    // size is the text's, which a CR at the range's end may be paired with.
    PointScan(const uint8_t* text, int32_t end, int32_t size, Sink& sink, YieldCounter& yield)
        : text_(text), end_(end), size_(size), sink_(sink), yield_(yield) {}

    // A point after every perLine characters; the count starts at the character that holds
    // start, as utf8_CountToOffset counts, with left characters before the first point, and
    // again at each point. left is what remains at the end.
    bool hard(int32_t start, int32_t perLine, int32_t& left) {
        // Invariant: left characters remain before the next point, counted from p.
        int32_t p = start < end_ ? characterStart(text_, start, end_) : start;
        while (p < end_ && !yield_.stopped()) {
            BlockStarts b;
            if (end_ - p >= Block::kReach) {
                const Block block(text_ + p);
                if (blockStarts(block, text_ + p, b)) {
                    if (!hardBlock(block, b, perLine, p, left))
                        return false;
                    continue;
                }
            }
            p += charLength(text_ + p, end_ - p);
            if (--left == 0) {
                if (!emitAfterLineBreak(p, p))
                    return false;
                left = perLine;
            }
        }
        return true;
    }

    // A run counts bytes from its start; a line break starts it again behind the break. When
    // a character begins at or past the run's end, the point goes right after the run's last
    // space (which stays on the line before), or, in a run without one, before that character;
    // the next run starts at the point. No point once the run reaches the end of the range. The
    // first run starts at the character that holds start and counts from start.
    bool space(int32_t start, int32_t bytes) {
        int32_t p = start < end_ ? characterStart(text_, start, end_) : start;
        int64_t runEnd = int64_t(start) + bytes;
        int32_t lastSpace = -1;
        while (p < end_ && !yield_.stopped()) {
            if (p >= runEnd) {
                p = lastSpace >= 0 ? lastSpace + 1 : p;
                if (!emit(p))
                    return false;
                runEnd = int64_t(p) + bytes;
                lastSpace = -1;
                continue;
            }
            BlockStarts b;
            if (end_ - p >= Block::kReach) {
                const Block block(text_ + p);
                if (blockStarts(block, text_ + p, b)) {
                    if (!spaceBlock(block, b, bytes, p, runEnd, lastSpace))
                        return false;
                    continue;
                }
            }
            const int32_t length = charLength(text_ + p, end_ - p);
            const uint8_t lead = text_[p];
            if (lead == '\r' || lead == '\n') {
                runEnd = int64_t(p) + 1 + bytes;
                lastSpace = -1;
            } else if (lead == kSpace) {
                lastSpace = p;
            }
            p += length;
        }
        return true;
    }

private:
    bool emit(int32_t point) {
        if (!sink_(point))
            return false;
        yield_.step(point);
        return true;
    }

    // Emits a hard-wrap point as placed: after the LF when it falls between a CR and its LF,
    // the pair being one line break; dropped, placed at the range's end, when that moves it
    // past the end, where the pair ends the line already.
    bool emitAfterLineBreak(int32_t point, int32_t& placed) {
        placed = point;
        if (point < size_ && text_[point - 1] == '\r' && text_[point] == '\n') {
            placed = point + 1;
            if (placed > end_) {
                placed = end_;
                return true;
            }
        }
        return emit(placed);
    }

    // The characters of the block at p with the points among them, found by the index of a
    // character among those begun in the block: the point after the left-th one is the start
    // of the next one, or the block's end when that one is its last. p moves on past the
    // block, or to a point past its end, where the scan starts again.
    // A point follows the character that ends a line, which begins in the block (its last byte
    // is in the block or spills past it): in a block without a CR no point needs the test of
    // emitAfterLineBreak, which would wait for the point to read the byte before it.
    bool hardBlock(const Block& block, const BlockStarts& b, int32_t perLine, int32_t& p,
                   int32_t& left) {
        const int32_t blockEnd = p + Block::kBytes + b.spill;
        const BitCounts counts(b.starts);
        const int32_t begun = counts.total();
        const bool carriageReturns = block.equal('\r') != 0;
        int32_t taken = 0; // characters of the block on the lines before
        while (begun - taken >= left) {
            const int32_t index = taken + left;
            const int32_t next = index < begun ? p + counts.nth(index) : blockEnd;
            int32_t point = next;
            if (carriageReturns ? !emitAfterLineBreak(next, point) : !emit(next))
                return false;
            left = perLine;
            if (point >= blockEnd || yield_.stopped()) {
                p = point;
                return true;
            }
            // The LF that a point moved past is on the line before.
            taken = index + (point - next);
        }
        left -= begun - taken;
        p = blockEnd;
        return true;
    }

    // The characters of the block at p, in order, with the points among them. p moves on past
    // the block, or to a point before it, where the scan starts again.
    bool spaceBlock(const Block& block, const BlockStarts& b, int32_t bytes, int32_t& p,
                    int64_t& runEnd, int32_t& lastSpace) {
        const uint64_t breaks = block.equalEither('\r', '\n') & b.starts;
        const uint64_t spaces = block.equal(kSpace) & b.starts;
        // With runs of a block or longer, a run that holds the rest of the block, or starts again
        // at a line break in it, puts no point in it: only the last line break and the spaces
        // after it count.
        const int64_t runRest = runEnd - p; // at least 1
        if (bytes >= Block::kBytes &&
            (runRest >= Block::kBytes || (breaks & ~bitsFrom(int32_t(runRest))))) {
            const int32_t from = breaks ? 64 - __builtin_clzll(breaks) : 0;
            if (breaks) {
                runEnd = int64_t(p) + from + bytes;
                lastSpace = -1;
            }
            if (const uint64_t inRun = spaces & bitsFrom(from))
                lastSpace = p + 63 - __builtin_clzll(inRun);
            p += Block::kBytes + b.spill;
            return true;
        }
        uint64_t starts = b.starts; // the characters not yet taken
        for (;;) {
            const int64_t runLeft = runEnd - p;
            const uint64_t within = runLeft >= Block::kBytes ? ~uint64_t(0)
                                    : runLeft <= 0           ? 0
                                                             : (uint64_t(1) << runLeft) - 1;
            if (const uint64_t lineBreaks = breaks & starts & within) {
                const int32_t at = __builtin_ctzll(lineBreaks);
                runEnd = int64_t(p) + at + 1 + bytes;
                lastSpace = -1;
                starts &= bitsFrom(at + 1);
                continue;
            }
            if (const uint64_t inRun = spaces & starts & within)
                lastSpace = p + 63 - __builtin_clzll(inRun);
            const uint64_t later = starts & ~within;
            if (!later) {
                p += Block::kBytes + b.spill;
                return true;
            }
            const int32_t point = lastSpace >= 0 ? lastSpace + 1 : p + __builtin_ctzll(later);
            if (!emit(point))
                return false;
            runEnd = int64_t(point) + bytes;
            lastSpace = -1;
            if (point < p || yield_.stopped()) {
                p = point;
                return true;
            }
            starts &= bitsFrom(point - p);
        }
    }

    const uint8_t* text_;
    int32_t end_;
    int32_t size_;
    Sink& sink_;
    YieldCounter& yield_;
};

// What a share of a hard wrap tells the shares after it: its characters, and the index among
// them of each LF that starts a character right after a CR's byte, where a point that falls
// before the LF moves past it and the LF is not counted.
struct ShareLines {
    int32_t characters = 0;
    std::vector<int32_t> pairedLineFeeds;
};

// Counts the characters of [start, end) as the hard scan counts them, start being a character
// start.
template <class Block>
void countLines(const uint8_t* text, int32_t start, int32_t end, ShareLines& lines) {
    const auto afterCarriageReturn = [&](int32_t at) { return at > start && text[at - 1] == '\r'; };
    int32_t p = start;
    int32_t n = 0;
    while (p < end) {
        BlockStarts b;
        if (end - p >= Block::kReach) {
            const Block block(text + p);
            if (blockStarts(block, text + p, b)) {
                const uint64_t paired = block.equal('\n') & b.starts &
                                        (block.equal('\r') << 1 | uint64_t(afterCarriageReturn(p)));
                for (uint64_t rest = paired; rest; rest &= rest - 1) {
                    const uint64_t below = (uint64_t(1) << __builtin_ctzll(rest)) - 1;
                    lines.pairedLineFeeds.push_back(n + BitCounts(b.starts & below).total());
                }
                n += BitCounts(b.starts).total();
                p += Block::kBytes + b.spill;
                continue;
            }
        }
        if (text[p] == '\n' && afterCarriageReturn(p))
            lines.pairedLineFeeds.push_back(n);
        ++n;
        p += charLength(text + p, end - p);
    }
    lines.characters = n;
}

// Runs scan.template operator()<Block>() with Block the widest block reads the processor has.
#if defined(__x86_64__)
// Compiled for AVX2 as a whole, so that the wide block reads inline into the scan.
template <class Scan> __attribute__((target("avx2"), flatten)) bool runWide(const Scan& scan) {
    return scan.template operator()<WideBlockBytes>();
}
#endif

template <class Scan> bool withWidestBlocks(const Scan& scan) {
#if defined(__x86_64__)
    // The C library's reading of the processor, made at start-up: asking the compiler's runtime
    // would run its own detection in every process that loads this library.
    static const bool wide = CPU_FEATURE_ACTIVE(AVX2);
    if (wide)
        return runWide(scan);
#endif
    return scan.template operator()<BlockBytes>();
}

// One scan of [start, end); a hard wrap has left characters before its first point, and left
// is what remains at the end.
template <class Sink>
bool scanRange(Wrap wrap, const uint8_t* text, int32_t start, int32_t end, int32_t size,
               int32_t perLine, int32_t& left, Sink& sink, YieldCounter& yield) {
    return withWidestBlocks([&]<class Block>() {
        PointScan<Sink, Block> scan(text, end, size, sink, yield);
        if (wrap == Wrap::Space)
            return scan.space(start, perLine);
        // Counted in a local: the shares' counts lie side by side, in one cache line.
        int32_t remaining = left;
        const bool scanned = scan.hard(start, perLine, remaining);
        left = remaining;
        return scanned;
    });
}

// Bytes of text that make a scan or a move worth a thread of its own.
constexpr int32_t kShareBytes = 4 << 20;
constexpr int32_t kMostShares = kMostTextWorkers;

using ShareCuts = std::array<int32_t, kMostShares + 1>;

// Cuts a large range after LFs into shares (an LF always begins a character); answers their
// number, the share i being [cuts[i], cuts[i + 1]).
int32_t shareCuts(const uint8_t* text, int32_t start, int32_t end, ShareCuts& cuts) {
    cuts[0] = start;
    int32_t count = 1;
    const int32_t wanted = textWorkersFor(end - start, kShareBytes);
    for (int32_t i = 1; i < wanted; ++i) {
        int32_t at =
            std::max(cuts[size_t(count - 1)], start + int32_t(int64_t(end - start) * i / wanted));
        const void* lineFeed = std::memchr(text + at, '\n', size_t(end - at));
        at = lineFeed ? int32_t(static_cast<const uint8_t*>(lineFeed) - text) : end;
        if (at + 1 < end)
            cuts[size_t(count++)] = at + 1;
    }
    cuts[size_t(count)] = end;
    return count;
}

// What the hard scan of a share that begins with left characters before its first point finds:
// the points it hands over, whether the last of them is at the share's end, and the characters
// left before the first point of the share after it. The count runs on, but for an LF after a
// CR that a point falls right before: the point goes after the LF, which is not counted.
struct HardWrapOfShare {
    int32_t points;
    bool pointAtEnd;
    int32_t left;
};

HardWrapOfShare hardWrapOf(const ShareLines& lines, int32_t perLine, int32_t left) {
    int32_t skipped = 0;
    for (const int32_t index : lines.pairedLineFeeds) {
        const int64_t counted = int64_t(index) - skipped;
        if (counted >= left && (counted - left) % perLine == 0)
            ++skipped;
    }
    const int64_t counted = int64_t(lines.characters) - skipped;
    if (counted < left)
        return {0, false, int32_t(left - counted)};
    const int32_t past = int32_t((counted - left) % perLine);
    return {int32_t(1 + (counted - left) / perLine), past == 0, perLine - past};
}

// A hard wrap counts on from the range's start, so each share but the first starts with the
// characters left from the shares before it: all shares but the last are counted on threads of
// the library's own, then added up in order. False when memory for a share's count is short.
bool hardShareStarts(const uint8_t* text, const ShareCuts& cuts, int32_t count, int32_t perLine,
                     std::array<int32_t, kMostShares>& left) {
    std::array<ShareLines, kMostShares> lines;
    std::array<bool, kMostShares> counted{};
    runBlocks(count - 1, count - 1, [&](int32_t i) {
        try {
            // Counted into the thread's own: the shares' lines lie side by side.
            ShareLines share;
            withWidestBlocks([&]<class Block>() {
                const int32_t from =
                    i == 0 ? characterStart(text, cuts[0], cuts[1]) : cuts[size_t(i)];
                countLines<Block>(text, from, cuts[size_t(i) + 1], share);
                return true;
            });
            lines[size_t(i)] = std::move(share);
            counted[size_t(i)] = true;
        } catch (const std::bad_alloc&) {
            counted[size_t(i)] = false;
        }
    });
    for (int32_t i = 0; i + 1 < count; ++i) {
        if (!counted[size_t(i)])
            return false;
        left[size_t(i) + 1] = hardWrapOf(lines[size_t(i)], perLine, left[size_t(i)]).left;
    }
    return true;
}

// A large range is scanned in shares on threads of the library's own: the calling thread scans
// the first and hands every point to sink in order, making every yield call; a stop keeps the
// points handed over so far. A word-wrap run starts again after every line break, so a share
// that starts right after an LF finds there the points that the scan from the range's start
// finds; a hard wrap's shares start with the count its shares before them leave.
template <class Sink>
bool scanWrapPoints(Wrap wrap, const uint8_t* text, int32_t start, int32_t end, int32_t size,
                    int32_t perLine, Sink& sink, YieldCounter& yield) {
    ShareCuts cuts;
    int32_t count = shareCuts(text, start, end, cuts);
    std::array<int32_t, kMostShares> left;
    left.fill(perLine);
    if (wrap == Wrap::Hard && count > 1 && !hardShareStarts(text, cuts, count, perLine, left)) {
        count = 1;
        cuts[1] = end;
    }
    std::array<std::vector<int32_t>, kMostShares> found;
    std::array<bool, kMostShares> scanned{};
    runBlocks(count, count, [&](int32_t i) {
        const int32_t from = cuts[size_t(i)], to = cuts[size_t(i) + 1];
        // No exception may leave a share while the others run.
        try {
            if (i == 0) {
                scanned[0] = scanRange(wrap, text, from, to, size, perLine, left[0], sink, yield);
                return;
            }
            YieldCounter quiet(0, nullptr);
            // Kept in a vector of the thread's own until the share ends: the shares' vectors lie
            // side by side, and a push onto each would write to one cache line.
            std::vector<int32_t> points;
            // One point per line's worth of bytes, as most wraps need.
            points.reserve(size_t(to - from) / size_t(perLine) + 1);
            auto keep = [&points](int32_t point) {
                points.push_back(point);
                return true;
            };
            scanned[size_t(i)] =
                scanRange(wrap, text, from, to, size, perLine, left[size_t(i)], keep, quiet);
            found[size_t(i)] = std::move(points);
        } catch (const std::bad_alloc&) {
            scanned[size_t(i)] = false;
        }
    });
    // The points of the later shares go over a run at a time, each run ending where the next
    // callback falls, so the callbacks come at the points they would come at one by one.
    for (int32_t i = 0; i < count && !yield.stopped(); ++i) {
        if (!scanned[size_t(i)])
            return false;
        const std::vector<int32_t>& points = found[size_t(i)];
        for (size_t at = 0; at < points.size() && !yield.stopped();) {
            const size_t n = std::min(points.size() - at, size_t(yield.stepsToCallback()));
            if (!sink.many(points.data() + at, n))
                return false;
            at += n;
            yield.steps(int32_t(n), points[at - 1]);
        }
    }
    return true;
}

bool wrapArgumentsValid(RmHandle text, int32_t start, int32_t end, int32_t perLine) {
    return text && perLine >= 1 && start >= 0 && end >= start && end <= blockSize(text);
}

RmBool computeWrapPoints(Wrap wrap, RmHandle text, int32_t start, int32_t end, int32_t perLine,
                         RmHandle* list, int32_t* values, intptr_t context,
                         RmYieldCallback callback) {
    if (!wrapArgumentsValid(text, start, end, perLine) || !list || !values)
        return 0;
    // One point per line's worth of bytes: all a hard wrap needs, and most word wraps.
    const int64_t expected = int64_t(end - start) / perLine * 8;
    SelectionListBuilder points(int32_t(expected < INT32_MAX ? expected : INT32_MAX & ~7),
                                kWrapListStepBytes);
    if (!points.allocated())
        return 0;
    YieldCounter yield(context, callback);
    struct Append {
        SelectionListBuilder& points;
        bool operator()(int32_t point) { return points.append(point, point); }
        bool many(const int32_t* first, size_t n) {
            return std::all_of(first, first + n, [this](int32_t point) { return (*this)(point); });
        }
    } append{points};
    const bool collected = scanWrapPoints(wrap, LockedText(text).bytes(), start, end,
                                          blockSize(text), perLine, append, yield);
    if (!collected)
        return 0;
    *values = points.values();
    *list = points.release(true);
    return 1;
}

// Moves the n bytes at from up by up bytes. The lines between wrap points are short, and
// memmove's call and size dispatch would cost as much as their bytes: they go as pieces of 16
// from the top down, the lowest piece loaded first, so no piece is read after a store above
// it has landed on it.
void moveUp(uint8_t* from, int32_t n, int32_t up) {
    constexpr int32_t kPiece = 16;
    constexpr int32_t kInlineMost = 256;
    if (n < kPiece || n > kInlineMost) {
        moveBytes(from + up, from, n);
        return;
    }
    std::array<uint8_t, kPiece> lowest, piece;
    std::memcpy(lowest.data(), from, kPiece);
    for (int32_t at = n - kPiece; at > 0; at -= kPiece) {
        std::memcpy(piece.data(), from + at, kPiece);
        std::memcpy(from + up + at, piece.data(), kPiece);
    }
    std::memcpy(from + up, lowest.data(), kPiece);
}

// One share of a move: the bytes [from, to) of the text with the points among them. The bytes
// below savedEnd come from saved, which holds the bytes from from on as they were before any
// share moved: the share below writes its top over them.
struct MoveShare {
    int32_t from, to;
    const int32_t* firstPoint; // the points p with from <= p < to, or p <= to in the top share
    const int32_t* lastPoint;
    const uint8_t* saved;
    int32_t savedEnd;
};

// Moves a share up, each byte by length times the points at or below it, from its last point
// down, and writes insert before each of its points.
void moveShare(uint8_t* bytes, const MoveShare& share, int32_t upBelow, const uint8_t* insert,
               int32_t length) {
    int32_t up = upBelow + int32_t(share.lastPoint - share.firstPoint) * length;
    int32_t readEnd = share.to;
    for (const int32_t* point = share.lastPoint;; --point) {
        const int32_t from = point == share.firstPoint ? share.from : point[-1];
        // Top down: the part above savedEnd first, since the saved part may land on it.
        const int32_t split = std::max(from, std::min(readEnd, share.savedEnd));
        if (up > 0)
            moveUp(bytes + split, readEnd - split, up);
        if (split > from)
            std::memcpy(bytes + from + up, share.saved + (from - share.from), size_t(split - from));
        if (point == share.firstPoint)
            return;
        up -= length;
        moveBytes(bytes + from + up, insert, length);
        readEnd = from;
    }
}

// Inserts insert before each of the ascending points of an unlocked text, moving the text up
// from the last point down, so each byte moves once. A large text moves in shares on several
// threads; each share first keeps the bytes that the share below will write over. False, with
// the text unchanged, when the block cannot grow.
bool insertAtPoints(RmHandle text, const std::vector<int32_t>& points, const uint8_t* insert,
                    int32_t length) {
    const int32_t growth = int32_t(points.size()) * length;
    if (growth == 0)
        return true;
    const int32_t size = blockSize(text);
    if (!resizeBlock(text, size + growth))
        return false;
    auto* bytes = reinterpret_cast<uint8_t*>(blockBytes(text));
    const int32_t* const first = points.data();
    const int32_t* const last = first + points.size();
    const auto upBelow = [&](const MoveShare& share) {
        return int32_t(share.firstPoint - first) * length;
    };
    std::array<MoveShare, kMostShares> shares;
    std::array<std::vector<uint8_t>, kMostShares> saved;
    const auto plan = [&](int32_t count) {
        const int64_t moved = size - *first;
        for (int32_t i = 0; i < count; ++i) {
            MoveShare& share = shares[size_t(i)];
            share.from = *first + int32_t(moved * i / count);
            share.to = *first + int32_t(moved * (i + 1) / count);
            share.firstPoint = std::lower_bound(first, last, share.from);
            share.lastPoint = i + 1 == count ? last : std::lower_bound(first, last, share.to);
            saved[size_t(i)].assign(bytes + share.from, bytes + share.from + upBelow(share));
            share.saved = saved[size_t(i)].data();
            share.savedEnd = share.from + upBelow(share);
        }
    };
    // Every share holds at least the bytes it keeps for the share below.
    const int64_t shareLeast = std::max<int64_t>(kShareBytes, int64_t(growth) + 1);
    int32_t count = textWorkersFor(size - *first, shareLeast);
    try {
        plan(count);
    } catch (const std::bad_alloc&) {
        count = 1; // one share keeps nothing
        plan(count);
    }
    runBlocks(count, count, [&](int32_t i) {
        const MoveShare& share = shares[size_t(i)];
        moveShare(bytes, share, upBelow(share), insert, length);
    });
    return true;
}

// A large hard wrap is inserted in pieces of the range, cut after LFs, that are each scanned for
// their points and then moved while their bytes are still in the cache, so the text is read
// twice, not three times: once on every thread to count the characters of the pieces, which
// tells each piece the characters before its first point, its points and so how far it moves;
// once to scan and move. A share of the move is a run of pieces that one thread moves from its
// top down, which leaves the pieces below its top whole until they are scanned; the bottom of
// each share but the first, which the share below moves over, is scanned and kept before the
// share below moves. Only the count makes yield calls, on the calling thread, and a stop there
// inserts nothing: no point has been found yet.

constexpr int32_t kPieceBytes = 256 << 10;

struct HardPiece {
    int32_t from, to;
    ShareLines lines;
    bool counted = false;
    HardWrapOfShare wrap{};
    int32_t left = 0;         // characters before its first point
    int32_t pointsBelow = 0;  // the points before from
    bool pointAtFrom = false; // found by the piece below, moved by this one
    bool top = false;         // the last piece, whose move takes the text after the range along
    // The points the piece moves: p with from <= p < to, or p <= to in the top piece.
    int32_t movedPoints() const {
        return wrap.points + int32_t(pointAtFrom) - int32_t(wrap.pointAtEnd && !top);
    }
};

// The cuts of [start, end) into pieces of about kPieceBytes after LFs: piece i is
// [cuts[i], cuts[i + 1]).
std::vector<int32_t> pieceCuts(const uint8_t* text, int32_t start, int32_t end) {
    std::vector<int32_t> cuts{start};
    for (int64_t at = int64_t(start) + kPieceBytes; at < end;
         at = int64_t(cuts.back()) + kPieceBytes) {
        const void* lineFeed = std::memchr(text + at, '\n', size_t(end - at));
        if (!lineFeed)
            break;
        const int32_t cut = int32_t(static_cast<const uint8_t*>(lineFeed) - text) + 1;
        if (cut >= end)
            break;
        cuts.push_back(cut);
    }
    cuts.push_back(end);
    return cuts;
}

// Counts steps units of work that end at position, making the callbacks they pass.
bool yieldSteps(YieldCounter& yield, int64_t steps, int32_t position) {
    while (steps > 0 && !yield.stopped()) {
        const int32_t n = int32_t(std::min<int64_t>(steps, yield.stepsToCallback()));
        yield.steps(n, position);
        steps -= n;
    }
    return !yield.stopped();
}

// Counts the pieces on threads of the library's own, the calling thread making a yield call
// for about every line of the pieces it counts; false on a stop or when memory for a count is
// short.
bool countPieces(const uint8_t* text, int32_t start, int32_t perLine,
                 std::vector<HardPiece>& pieces, YieldCounter& yield) {
    const int32_t n = int32_t(pieces.size());
    std::atomic<bool> stop{false};
    const std::thread::id caller = std::this_thread::get_id();
    runBlocks(textWorkersFor(pieces.back().to - start, kShareBytes), n, [&](int32_t i) {
        if (stop.load(std::memory_order_relaxed))
            return;
        HardPiece& piece = pieces[size_t(i)];
        try {
            // Counted into the thread's own: the pieces lie side by side.
            ShareLines lines;
            withWidestBlocks([&]<class Block>() {
                const int32_t from =
                    i == 0 ? characterStart(text, piece.from, piece.to) : piece.from;
                countLines<Block>(text, from, piece.to, lines);
                return true;
            });
            piece.lines = std::move(lines);
            piece.counted = true;
        } catch (const std::bad_alloc&) {
            stop.store(true, std::memory_order_relaxed);
        }
        if (std::this_thread::get_id() == caller &&
            !yieldSteps(yield, (piece.to - piece.from) / perLine + 1, piece.to))
            stop.store(true, std::memory_order_relaxed);
    });
    return !stop.load() &&
           std::all_of(pieces.begin(), pieces.end(), [](const HardPiece& p) { return p.counted; });
}

// Hands each point to a room sized for them; false on one too many.
struct PointRoom {
    int32_t* at;
    const int32_t* end;
    bool operator()(int32_t point) {
        if (at == end)
            return false;
        *at++ = point;
        return true;
    }
};

// The points that piece moves, into points (room for movedPoints()): the one at its start that
// the piece below found, then those its scan finds, less one at its end, which the piece above
// moves. size is the text's before any insert.
void scanPiece(const uint8_t* text, int32_t size, int32_t perLine, const HardPiece& piece,
               int32_t* points) {
    int32_t* at = points;
    if (piece.pointAtFrom)
        *at++ = piece.from;
    // One more than the piece moves: the one at its end.
    PointRoom room{at, points + piece.movedPoints() + 1};
    YieldCounter quiet(0, nullptr);
    int32_t left = piece.left;
    scanRange(Wrap::Hard, text, piece.from, piece.to, size, perLine, left, room, quiet);
}

// A share of the move: the pieces [first, last) and the bytes the share below moves over.
struct PieceShare {
    int32_t first, last;
    int32_t lowEnd = 0; // the pieces [first, lowEnd), scanned before the share below moves
    std::unique_ptr<uint8_t[]> saved;
    int32_t savedEnd = 0;
};

// The bottom of a share, which the share below moves over: saved and scanned once, by the
// share itself or by the share below, whichever comes first; the other waits for it. Only a
// thread that runs a bottom claims it, and a bottom waits for nothing, so no wait lasts for
// ever, also when fewer threads run than there are shares.
class ShareBottom {
public:
    template <class Work> void once(const Work& work) {
        int expected = kOpen;
        if (state_.compare_exchange_strong(expected, kTaken, std::memory_order_acquire)) {
            work();
            state_.store(kDone, std::memory_order_release);
            return;
        }
        while (state_.load(std::memory_order_acquire) != kDone)
            std::this_thread::yield();
    }

private:
    static constexpr int kOpen = 0, kTaken = 1, kDone = 2;
    std::atomic<int> state_{kOpen};
};

// Inserts the breaks of a hard wrap of [start, end) with perLine characters a line, as
// insertWrapBreaks does, in pieces; growth receives the bytes inserted. False, with the text
// unchanged, when memory is short or the block cannot grow; a stop inserts nothing.
bool insertHardBreaksInPieces(RmHandle text, int32_t start, int32_t end, int32_t perLine,
                              const uint8_t* insert, int32_t length, int64_t& growth,
                              YieldCounter& yield) {
    growth = 0;
    const int32_t size = blockSize(text);
    std::vector<HardPiece> pieces;
    std::vector<PieceShare> shares;
    std::vector<std::vector<int32_t>> kept; // the points of the pieces scanned first
    std::vector<std::vector<int32_t>> room; // each share's room for the points of a piece
    int64_t total = 0;
    try {
        const LockedText locked(text);
        const uint8_t* bytes = locked.bytes();
        const std::vector<int32_t> cuts = pieceCuts(bytes, start, end);
        pieces.resize(cuts.size() - 1);
        for (size_t i = 0; i < pieces.size(); ++i) {
            pieces[i].from = cuts[i];
            pieces[i].to = cuts[i + 1];
        }
        pieces.back().top = true;
        if (!countPieces(bytes, start, perLine, pieces, yield))
            return yield.stopped();
        int32_t left = perLine;
        bool pointAtFrom = false;
        for (HardPiece& piece : pieces) {
            piece.left = left;
            piece.pointAtFrom = pointAtFrom;
            piece.pointsBelow = int32_t(total - int32_t(pointAtFrom));
            piece.wrap = hardWrapOf(piece.lines, perLine, left);
            // A point at the range's end between a CR and its LF is dropped: the pair ends the
            // line already.
            if (piece.top && piece.wrap.pointAtEnd && end < size && bytes[end - 1] == '\r' &&
                bytes[end] == '\n')
                --piece.wrap.points;
            total += piece.wrap.points;
            left = piece.wrap.left;
            pointAtFrom = piece.wrap.pointAtEnd;
        }
        growth = total * length;
        if (growth == 0)
            return true;
        if (growth > INT32_MAX - size)
            return false;
        // Every share holds at least the bytes it keeps for the share below.
        const int32_t n = int32_t(pieces.size());
        int32_t count =
            std::min(n, textWorkersFor(size - start, std::max<int64_t>(kShareBytes, growth + 1)));
        const auto upBelow = [&](int32_t piece) {
            return pieces[size_t(piece)].pointsBelow * length;
        };
        for (;; count = 1) {
            shares.clear();
            shares.resize(size_t(count));
            bool fit = true;
            for (int32_t i = 0; i < count; ++i) {
                PieceShare& share = shares[size_t(i)];
                share.first = int32_t(int64_t(n) * i / count);
                share.last = int32_t(int64_t(n) * (i + 1) / count);
                share.savedEnd =
                    pieces[size_t(share.first)].from + (i > 0 ? upBelow(share.first) : 0);
                fit = fit && share.savedEnd <= pieces[size_t(share.last - 1)].to;
                share.lowEnd = i > 0 ? share.first + 1 : share.first;
                while (share.lowEnd < share.last &&
                       pieces[size_t(share.lowEnd)].from < share.savedEnd)
                    ++share.lowEnd;
            }
            if (fit || count == 1)
                break;
        }
        kept.resize(pieces.size());
        room.resize(shares.size());
        for (size_t i = 0; i < shares.size(); ++i) {
            PieceShare& share = shares[i];
            int32_t most = 0;
            for (int32_t k = share.first; k < share.last; ++k) {
                const int32_t moved = pieces[size_t(k)].movedPoints() + 1;
                if (k < share.lowEnd)
                    kept[size_t(k)].resize(size_t(moved));
                else
                    most = std::max(most, moved);
            }
            room[i].resize(size_t(most));
            // Filled by the share's own thread, which then has the pages in its cache.
            share.saved = std::make_unique_for_overwrite<uint8_t[]>(
                size_t(share.savedEnd - pieces[size_t(share.first)].from));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!resizeBlock(text, size + int32_t(growth)))
        return false;
    auto* bytes = reinterpret_cast<uint8_t*>(blockBytes(text));
    const int32_t count = int32_t(shares.size());
    std::vector<ShareBottom> bottoms(static_cast<size_t>(count));
    const auto keepBottom = [&](int32_t i) {
        if (i >= count)
            return;
        bottoms[size_t(i)].once([&] {
            const PieceShare& share = shares[size_t(i)];
            const int32_t from = pieces[size_t(share.first)].from;
            std::memcpy(share.saved.get(), bytes + from, size_t(share.savedEnd - from));
            for (int32_t k = share.first; k < share.lowEnd; ++k)
                scanPiece(bytes, size, perLine, pieces[size_t(k)], kept[size_t(k)].data());
        });
    };
    runBlocks(count, count, [&](int32_t i) {
        keepBottom(i);
        // The share's top moves over the bottom of the share above.
        keepBottom(i + 1);
        const PieceShare& share = shares[size_t(i)];
        int32_t* const scratch = room[size_t(i)].data();
        const int32_t shareFrom = pieces[size_t(share.first)].from;
        for (int32_t k = share.last - 1; k >= share.first; --k) {
            const HardPiece& piece = pieces[size_t(k)];
            const bool low = k < share.lowEnd;
            int32_t* const points = low ? kept[size_t(k)].data() : scratch;
            if (!low)
                scanPiece(bytes, size, perLine, piece, points);
            const bool saved = piece.from < share.savedEnd;
            const MoveShare move{piece.from,
                                 piece.top ? size : piece.to,
                                 points,
                                 points + piece.movedPoints(),
                                 saved ? share.saved.get() + (piece.from - shareFrom) : nullptr,
                                 saved ? share.savedEnd : piece.from};
            moveShare(bytes, move, piece.pointsBelow * length, insert, length);
        }
    });
    return true;
}

RmBool insertWrapBreaks(Wrap wrap, RmHandle text, int32_t start, int32_t end, int32_t perLine,
                        const uint8_t* insert, int32_t length, int32_t* newEnd, intptr_t context,
                        RmYieldCallback callback) {
    if (!wrapArgumentsValid(text, start, end, perLine) || !newEnd || length < 0 ||
        (length > 0 && !insert))
        return 0;
    YieldCounter yield(context, callback);
    if (wrap == Wrap::Hard && textWorkersFor(end - start, kShareBytes) > 1) {
        int64_t growth = 0;
        if (!insertHardBreaksInPieces(text, start, end, perLine, insert, length, growth, yield))
            return 0;
        *newEnd = end + int32_t(growth);
        return 1;
    }
    std::vector<int32_t> points;
    try {
        points.reserve(size_t(end - start) / size_t(perLine) + 1);
        struct Append {
            std::vector<int32_t>& points;
            bool operator()(int32_t point) {
                points.push_back(point);
                return true;
            }
            bool many(const int32_t* first, size_t n) {
                points.insert(points.end(), first, first + n);
                return true;
            }
        } append{points};
        if (!scanWrapPoints(wrap, LockedText(text).bytes(), start, end, blockSize(text), perLine,
                            append, yield))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int64_t growth = int64_t(points.size()) * length;
    if (growth > INT32_MAX - blockSize(text) || !insertAtPoints(text, points, insert, length))
        return 0;
    *newEnd = end + int32_t(growth);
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

RmBool utf8_InsertBreaks(RmHandle text, int32_t start, int32_t end, int32_t charsPerLine,
                         const uint8_t* insert, int32_t insertLength, int32_t* newEnd,
                         intptr_t context, RmYieldCallback callback) {
    return insertWrapBreaks(Wrap::Hard, text, start, end, charsPerLine, insert, insertLength,
                            newEnd, context, callback);
}

RmBool utf8_InsertSpaceBreaks(RmHandle text, int32_t start, int32_t end, int32_t bytesPerLine,
                              const uint8_t* insert, int32_t insertLength, int32_t* newEnd,
                              intptr_t context, RmYieldCallback callback) {
    return insertWrapBreaks(Wrap::Space, text, start, end, bytesPerLine, insert, insertLength,
                            newEnd, context, callback);
}
