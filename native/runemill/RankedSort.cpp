// Ranks from a sort of the records' keys, then the heapsort over the ranks where its order of
// equal keys can be seen. A key is the standard UTF-8 of a range's (translated) code points;
// standard UTF-8 keeps code point order as byte order, and a key that is a prefix of another is
// shorter, so byte order of keys is the comparison's order.
//
// Large lists are sorted on several threads (Workers.h). Splitters taken from a sample
// of the keys cut the key space into buckets: the keys between two splitters, and the keys
// equal to one splitter, which need no sorting. Records go to their buckets in list order, and
// each bucket is sorted on one thread, sixteen key bytes at a time, through entries of its own
// records only: the memory a sort takes beyond the list is its order, whose top bits mark the
// records tied to the one before them.
//
// Every pass yields through the caller's counter, a step every few records (a comparison in the
// serial sorts, a record in those of the buckets), and ends at a stop; a stop inside a sort of the
// standard library is thrown out of its comparison as SortStopped, on the calling thread only.
#include "RankedSort.h"

#include "FollowingRanges.h"
#include "Sorting.h"
#include "Utf8Step.h"
#include "Workers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace runemill {
namespace {

// Keys above this total are not worth a copy; such sorts run over the text.
constexpr int64_t kMaxKeyBytes = int64_t(1) << 30;

// Keys are sorted sixteen bytes at a time: the keys of a bucket, close in the key space, often
// share their first eight bytes.
constexpr int32_t kChunk = 16;

// Buckets per thread, so that buckets of uneven size still share out evenly.
constexpr int32_t kBucketsPerWorker = 8;

// Sampled keys per splitter.
constexpr int32_t kSamplesPerSplitter = 16;

// Records ahead of the one whose key is being read whose key bytes are fetched meanwhile: the
// keys of a bucket, and of a group in it, lie all over the text.
constexpr int32_t kReadAhead = 16;

// Blocks per thread of the passes that send records to their buckets.
constexpr int64_t kBlocksPerWorker = 4;

// Records per bucket that splitters aim at even on one thread, since a bucket's entries take
// 32 bytes per record while it is sorted.
constexpr int32_t kRecordsPerBucket = 1 << 11;

// Marks an entry of the order whose key equals that of the entry before it. Indices of records
// never reach it.
constexpr uint32_t kTied = uint32_t(1) << 31;

int32_t markedTied(int32_t index) {
    return int32_t(uint32_t(index) | kTied);
}

bool isTied(int32_t entry) {
    return (uint32_t(entry) & kTied) != 0;
}

int32_t recordOf(int32_t entry) {
    return int32_t(uint32_t(entry) & ~kTied);
}

// Thrown where a stop ends a sort that cannot be left otherwise; caught by orderByRanks.
struct SortStopped {};

int32_t utf8Length(int32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Writes code as standard UTF-8; code points up to 0x1FFFFF keep their order as bytes.
void writeUtf8(int32_t code, uint8_t*& out) {
    switch (utf8Length(code)) {
    case 1:
        *out++ = uint8_t(code);
        return;
    case 2:
        *out++ = uint8_t(0xC0 | code >> 6);
        break;
    case 3:
        *out++ = uint8_t(0xE0 | code >> 12);
        *out++ = uint8_t(0x80 | (code >> 6 & 0x3F));
        break;
    default:
        *out++ = uint8_t(0xF0 | code >> 18);
        *out++ = uint8_t(0x80 | (code >> 12 & 0x3F));
        *out++ = uint8_t(0x80 | (code >> 6 & 0x3F));
        break;
    }
    *out++ = uint8_t(0x80 | (code & 0x3F));
}

// The number of leading bytes below 0x80.
int32_t asciiRun(const uint8_t* bytes, int32_t length) {
    int32_t i = 0;
    for (uint64_t word; i + 8 <= length; i += 8) {
        std::memcpy(&word, bytes + i, sizeof word);
        // The lowest byte of the word is the first: the first high bit gives the count.
        if (const uint64_t high = word & 0x8080808080808080)
            return i + __builtin_ctzll(high) / 8;
    }
    while (i < length && bytes[i] < 0x80)
        ++i;
    return i;
}

// The length of the character at bytes, a byte from 0x80 up, when writing its code point as
// standard UTF-8 gives back the same bytes, else 0: a well-formed sequence within available.
int32_t standardLength(const uint8_t* bytes, int32_t available) {
    const int32_t length = charLength(bytes, available);
    return length > 1 ? length : 0;
}

// Without a table, a range of standard UTF-8 is its own key.
bool isOwnKey(const uint8_t* text, TextRange range) {
    for (int32_t p = range.start; p < range.end;) {
        p += asciiRun(text + p, range.end - p);
        if (p == range.end)
            break;
        const int32_t length = standardLength(text + p, range.end - p);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// Appends the key of a range. False when a character's bytes are not as many as its key's,
// since the comparison then depends on byte lengths no key shows.
bool appendKey(const uint8_t* text, TextRange range, const TranslationTable& table, uint8_t*& out) {
    for (int32_t p = range.start; p < range.end;) {
        const int32_t before = p;
        const int32_t code = readCode(text, p, range.end, table);
        if (p - before != utf8Length(code))
            return false;
        writeUtf8(code, out);
    }
    return true;
}

struct Key {
    const uint8_t* bytes;
    int32_t length;
};

int compareKeys(Key a, Key b) {
    const int c = std::memcmp(a.bytes, b.bytes, size_t(std::min(a.length, b.length)));
    return c != 0 ? c : (a.length > b.length) - (a.length < b.length);
}

// Key bytes [depth, depth + 16) as two big-endian numbers, zero-padded: the pairs order as the
// bytes do, and a key that ends inside the chunk never comes after a longer key it begins.
struct Chunk {
    uint64_t high, low;
    auto operator<=>(const Chunk&) const = default;
};

Chunk chunkAt(Key key, int32_t depth) {
    uint64_t words[2] = {0, 0};
    const int32_t rest = key.length - depth;
    if (rest >= kChunk)
        std::memcpy(words, key.bytes + depth, kChunk);
    else if (rest > 0)
        std::memcpy(words, key.bytes + depth, size_t(rest));
    return {__builtin_bswap64(words[0]), __builtin_bswap64(words[1])};
}

// The keys of all records: the ranges themselves where they can be, else copies side by side.
// A copied key has as many bytes as its range, or the records do not qualify.
template <class Ranges> class KeyTable {
public:
    explicit KeyTable(const Ranges& ranges) : ranges_(ranges) {}

    // False when a range does not qualify, and after a stop.
    bool build(const uint8_t* text, int32_t n, const TranslationTable& table, int32_t workers,
               YieldCounter& counter) {
        base_ = text;
        if (!table.active() && allOwnKeys(n, workers, counter))
            return true;
        return !counter.stopped() && copyKeys(n, table, workers, counter);
    }

    // Where range i begins in the text: a position for the callback, and the function that gives
    // it.
    int32_t position(int32_t i) const { return range(i).start; }
    auto at() const {
        return [this](int32_t i) { return position(i); };
    }

    // Where key i starts from the base, and its length.
    // Inlined, as the ranges' own accessors, into the passes over all records.
    [[gnu::always_inline]] int32_t offset(int32_t i) const {
        return copyStarts_ ? copyStarts_[i] : range(i).start;
    }
    [[gnu::always_inline]] int32_t length(int32_t i) const {
        const TextRange r = range(i);
        return r.end - r.start;
    }
    const uint8_t* base() const { return base_; }
    // Fetches what the range of key i is read from, ahead of reading it.
    void fetchRange(int32_t i) const { ranges_.fetch(i); }
    [[gnu::always_inline]] Key operator[](int32_t i) const {
        const TextRange r = range(i);
        return {base_ + (copyStarts_ ? copyStarts_[i] : r.start), r.end - r.start};
    }

private:
    [[gnu::always_inline]] TextRange range(int32_t i) const { return ranges_[i]; }

    bool allOwnKeys(int32_t n, int32_t workers, YieldCounter& counter) const {
        std::atomic<bool> own{true};
        runBlocks(workers, blockCount(n, kRecordsPerBlock), counter,
                  [&](int32_t block, YieldCounter& steps) {
                      const Slice slice = blockOf(n, block, kRecordsPerBlock);
                      stepThrough(slice.first, slice.last, steps, at(), [&](int32_t i) {
                          if (own.load(std::memory_order_relaxed) && !isOwnKey(base_, range(i)))
                              own = false;
                      });
                  });
        return own && !counter.stopped();
    }

    bool copyKeys(int32_t n, const TranslationTable& table, int32_t workers,
                  YieldCounter& counter) {
        copyStarts_ = std::make_unique_for_overwrite<int32_t[]>(size_t(n));
        int64_t total = 0;
        if (!stepThrough(0, n, counter, at(), [&](int32_t i) {
                copyStarts_[i] = int32_t(std::min(total, kMaxKeyBytes));
                total += length(i);
            }))
            return false;
        if (total > kMaxKeyBytes)
            return false;
        copies_ = std::make_unique_for_overwrite<uint8_t[]>(size_t(total));
        std::atomic<bool> copied{true};
        runBlocks(workers, blockCount(n, kRecordsPerBlock), counter,
                  [&](int32_t block, YieldCounter& steps) {
                      const Slice slice = blockOf(n, block, kRecordsPerBlock);
                      stepThrough(slice.first, slice.last, steps, at(), [&](int32_t i) {
                          uint8_t* out = copies_.get() + copyStarts_[i];
                          if (copied.load(std::memory_order_relaxed) &&
                              !appendKey(base_, range(i), table, out))
                              copied = false;
                      });
                  });
        base_ = copies_.get();
        return copied && !counter.stopped();
    }

    const Ranges& ranges_;
    const uint8_t* base_ = nullptr;
    std::unique_ptr<int32_t[]> copyStarts_;
    std::unique_ptr<uint8_t[]> copies_;
};

// A record's key as its place from the keys' base, so that a sort pass reads only the entries
// and the key bytes.
struct Entry {
    Chunk chunk; // chunkAt(key, depth)
    int32_t offset, length;
    int32_t index;
};

// Records in order of their buckets, each bucket's records in list order, as their indices.
// Odd buckets hold the keys equal to one splitter, even ones the keys between two.
class Buckets {
public:
    // False after a stop.
    template <class Keys>
    bool build(const Keys& keys, int32_t n, int32_t workers, int32_t* order,
               YieldCounter& counter) {
        const int64_t splitters = std::max<int64_t>(
            workers > 1 ? int64_t(workers) * kBucketsPerWorker : 0, n / kRecordsPerBucket);
        if (splitters > 0)
            chooseSplitters(keys, n, splitters, counter);
        const int32_t count = this->count();
        starts_.assign(size_t(count) + 1, 0);
        starts_[size_t(count)] = n;
        if (count == 1)
            return stepThrough(0, n, counter, keys.at(), [order](int32_t i) { order[i] = i; });
        // A record's bucket is found twice, to count and to place, rather than kept. A few
        // blocks per thread: the table of positions has a row per block, as long as the buckets
        // are many, which grow with the records.
        const int32_t perBlock = int32_t(
            std::max<int64_t>(kRecordsPerBlock, (int64_t(n) + kBlocksPerWorker * workers - 1) /
                                                    (kBlocksPerWorker * workers)));
        const int32_t blocks = blockCount(n, perBlock);
        // positions[block * count + b]: where the block's next record of bucket b goes.
        std::vector<int32_t> positions(size_t(blocks) * size_t(count));
        runBlocks(workers, blocks, counter, [&](int32_t block, YieldCounter& steps) {
            const Slice slice = blockOf(n, block, perBlock);
            int32_t* counts = positions.data() + size_t(block) * size_t(count);
            stepThrough(slice.first, slice.last, steps, keys.at(),
                        [&](int32_t i) { ++counts[bucketOf(keys[i])]; });
        });
        if (counter.stopped())
            return false;
        int32_t position = 0;
        for (int32_t b = 0; b < count; ++b) {
            starts_[size_t(b)] = position;
            for (int32_t block = 0; block < blocks; ++block)
                position +=
                    std::exchange(positions[size_t(block) * size_t(count) + size_t(b)], position);
        }
        runBlocks(workers, blocks, counter, [&](int32_t block, YieldCounter& steps) {
            const Slice slice = blockOf(n, block, perBlock);
            int32_t* next = positions.data() + size_t(block) * size_t(count);
            stepThrough(slice.first, slice.last, steps, keys.at(),
                        [&](int32_t i) { order[next[bucketOf(keys[i])]++] = i; });
        });
        return !counter.stopped();
    }

    int32_t count() const { return 2 * int32_t(splitters_.size()) + 1; }
    Slice operator[](int32_t b) const { return {starts_[size_t(b)], starts_[size_t(b) + 1]}; }
    static bool holdsEqualKeys(int32_t b) { return b % 2 == 1; }

private:
    // Every kSamplesPerSplitter-th distinct key of an evenly spaced sample. A stop while the
    // sample is sorted throws SortStopped.
    template <class Keys>
    void chooseSplitters(const Keys& keys, int32_t n, int64_t splitters, YieldCounter& counter) {
        const int64_t samples = splitters * kSamplesPerSplitter;
        std::vector<Key> sample;
        sample.reserve(size_t(samples));
        for (int64_t s = 0; s < samples; ++s)
            sample.push_back(keys[int32_t(s * n / samples)]);
        const int32_t somewhere = keys.position(0);
        std::sort(sample.begin(), sample.end(), [&](Key a, Key b) {
            if (!counter.step(somewhere))
                throw SortStopped{};
            return compareKeys(a, b) < 0;
        });
        sample.erase(std::unique(sample.begin(), sample.end(),
                                 [](Key a, Key b) { return compareKeys(a, b) == 0; }),
                     sample.end());
        // A sample of few distinct keys still gives one, so that many equal keys need no entries.
        for (size_t s = std::min<size_t>(kSamplesPerSplitter / 2, sample.size() / 2);
             s < sample.size(); s += kSamplesPerSplitter) {
            splitters_.push_back(sample[s]);
            heads_.push_back(chunkAt(sample[s], 0));
        }
    }

    // The first sixteen bytes of a key mostly decide against a splitter without reading more.
    // Inlined into the passes over all records.
    [[gnu::always_inline]] int32_t bucketOf(Key key) const {
        const Chunk head = chunkAt(key, 0);
        int32_t low = 0;
        int32_t high = int32_t(splitters_.size());
        while (low < high) {
            const int32_t middle = (low + high) / 2;
            const Chunk splitterHead = heads_[size_t(middle)];
            const int c = splitterHead != head ? (splitterHead < head ? -1 : 1)
                                               : compareKeys(splitters_[size_t(middle)], key);
            if (c == 0)
                return 2 * middle + 1;
            if (c < 0)
                low = middle + 1;
            else
                high = middle;
        }
        return 2 * low;
    }

    std::vector<Key> splitters_;
    std::vector<Chunk> heads_; // chunkAt(splitter, 0)
    std::vector<int32_t> starts_;
};

// Sorts a bucket of entries sixteen key bytes at a time: a group of keys equal so far is sorted
// by its next sixteen bytes, until every group is one key or keys equal to their end. Equal keys
// end in list order, each after the first marked as tied to the one before it.
template <class Keys> class ChunkSorter {
public:
    ChunkSorter(const Keys& keys, Entry* entries, int32_t* order)
        : keys_(keys), entries_(entries), order_(order) {}

    // The entries come with their first chunk. A step a record of each group sorted, at
    // position; false after a stop.
    bool sort(Slice bucket, YieldCounter& steps, int32_t position) {
        for (Group group{bucket.first, bucket.last, 0};;) {
            order(group);
            if (!steps.batchTo(group.last - group.first, [position] { return position; }))
                return false;
            if (work_.empty())
                return true;
            group = work_.back();
            work_.pop_back();
            readChunks(group);
        }
    }

private:
    struct Group {
        int32_t first, last, depth;
    };

    void settle(int32_t first, int32_t last) {
        for (int32_t p = first; p < last; ++p)
            order_[p] = p > first ? markedTied(entries_[p].index) : entries_[p].index;
    }

    void readChunks(Group group) {
        const uint8_t* base = keys_.base();
        for (int32_t p = group.first; p < group.last; ++p) {
            if (p + kReadAhead < group.last)
                __builtin_prefetch(base + entries_[p + kReadAhead].offset + group.depth);
            Entry& e = entries_[p];
            e.chunk = chunkAt({base + e.offset, e.length}, group.depth);
        }
    }

    void order(Group group) {
        const int32_t depth = group.depth;
        // Key bytes from depth on, at most 17: 17 means the key goes on. A key that ends inside
        // the chunk sorts before the keys it is a prefix of, which share its padded chunk and
        // have more bytes left.
        auto rest = [depth](const Entry& e) { return std::min(e.length - depth, kChunk + 1); };
        std::sort(entries_ + group.first, entries_ + group.last,
                  [&](const Entry& a, const Entry& b) {
                      if (a.chunk != b.chunk)
                          return a.chunk < b.chunk;
                      return rest(a) != rest(b) ? rest(a) < rest(b) : a.index < b.index;
                  });
        for (int32_t begin = group.first; begin < group.last;) {
            const Entry& e = entries_[begin];
            int32_t end = begin + 1;
            while (end < group.last && entries_[end].chunk == e.chunk &&
                   rest(entries_[end]) == rest(e))
                ++end;
            if (end - begin == 1 || rest(e) <= kChunk)
                settle(begin, end);
            else
                work_.push_back({begin, end, depth + kChunk});
            begin = end;
        }
    }

    const Keys& keys_;
    Entry* entries_;
    int32_t* order_;
    std::vector<Group> work_;
};

// Whether two equal records read the same in either order: selections that name the very
// same bytes. The records that keys belong to are never read, so equal keys always count as
// telling their order.
template <class Ranges>
bool sameBytes(const uint8_t* text, const Ranges& ranges, bool rangesAreKeys, int32_t a,
               int32_t b) {
    if (rangesAreKeys)
        return false;
    const TextRange ra = ranges[a];
    const TextRange rb = ranges[b];
    const int32_t length = ra.end - ra.start;
    return ra.start >= 0 && rb.start >= 0 && length >= 0 && rb.end - rb.start == length &&
           std::memcmp(text + ra.start, text + rb.start, size_t(length)) == 0;
}

// The records by key, each run of equal keys in list order: order[p] is the record at
// position p, marked (kTied) when its key equals that of order[p - 1].
struct KeyOrder {
    int32_t* order;
    bool tiesDifferInBytes = false;
};

// Sorts one bucket of between keys, whose records stand in list order at its place of the order.
// False after a stop.
template <class Keys>
bool sortBucket(const Keys& keys, Slice bucket, int32_t* order, YieldCounter& steps) {
    const int32_t size = bucket.last - bucket.first;
    if (size == 0)
        return true;
    const int32_t position = keys.position(order[0]);
    const auto entries = std::make_unique_for_overwrite<Entry[]>(size_t(size));
    for (int32_t k = 0; k < size; ++k) {
        // The range's own values are fetched further ahead than its key bytes, which they give.
        if (k + 2 * kReadAhead < size)
            keys.fetchRange(order[k + 2 * kReadAhead]);
        if (k + kReadAhead < size)
            __builtin_prefetch(keys.base() + keys.offset(order[k + kReadAhead]));
        const int32_t i = order[k];
        const Key key = keys[i];
        entries[size_t(k)] = {chunkAt(key, 0), int32_t(key.bytes - keys.base()), key.length, i};
    }
    return steps.batchTo(size, [position] { return position; }) &&
           ChunkSorter<Keys>(keys, entries.get(), order).sort({0, size}, steps, position);
}

// False when a range does not qualify, a thread runs short of memory or the work stopped.
template <class Ranges>
bool orderByKeys(const uint8_t* text, const Ranges& ranges, int32_t n, bool rangesAreKeys,
                 const TranslationTable& table, int32_t workers, KeyOrder& result,
                 YieldCounter& counter) {
    KeyTable<Ranges> keys(ranges);
    if (!keys.build(text, n, table, workers, counter))
        return false;
    int32_t* order = result.order;
    Buckets buckets;
    if (!buckets.build(keys, n, workers, order, counter))
        return false;
    std::atomic<bool> shortOfMemory{false};
    std::atomic<bool> visible{false};
    runBlocks(workers, buckets.count(), counter, [&](int32_t b, YieldCounter& steps) {
        if (shortOfMemory)
            return;
        const Slice bucket = buckets[b];
        const auto here = [&](int32_t p) { return positionAt(ranges, n, p, n); };
        if (Buckets::holdsEqualKeys(b)) {
            if (!stepThrough(bucket.first + 1, bucket.last, steps, here,
                             [order](int32_t p) { order[p] = markedTied(order[p]); }))
                return;
        } else {
            try {
                if (!sortBucket(keys, bucket, order + bucket.first, steps))
                    return;
            } catch (const std::bad_alloc&) {
                shortOfMemory = true;
                return;
            }
        }
        stepThrough(bucket.first + 1, bucket.last, steps, here, [&](int32_t p) {
            if (!visible.load(std::memory_order_relaxed) && isTied(order[p]) &&
                !sameBytes(text, ranges, rangesAreKeys, recordOf(order[p - 1]), recordOf(order[p])))
                visible = true;
        });
    });
    result.tiesDifferInBytes = visible;
    return !shortOfMemory && !counter.stopped();
}

struct Ranked {
    int32_t rank;
    int32_t index;
};

// The ranked records at heap positions 1 to n.
class RankHeap {
public:
    explicit RankHeap(Ranked* records) : records_(records) {}

    // The loop of heapSort (Sorting.h), with its sift done bottom up: down the path of larger
    // children to a leaf, then back up to where the sifted record belongs, the path moving up
    // one level above it. Ranks never grow down a heap's path, so that is where the sift
    // exchanging record by record stops, and the records end the same with fewer comparisons.
    // step(done, total) as heapSort asks it, once a sift; false stops the sort.
    template <class Step> bool sort(int64_t n, const Step& step) {
        if (n < 2)
            return true;
        const int64_t total = n / 2 + n - 1;
        int64_t l = n / 2 + 1;
        int64_t r = n;
        for (;;) {
            int64_t i;
            if (l > 1) {
                i = --l;
            } else {
                std::swap(at(1), at(r));
                if (--r == 1)
                    return true;
                i = 1;
            }
            if (!step(n / 2 - l + n - r, total))
                return false;
            sift(i, r);
        }
    }

private:
    Ranked& at(int64_t position) { return records_[position - 1]; }

    void sift(int64_t i, int64_t r) {
        const int32_t rank = at(i).rank;
        int64_t j = i;
        while (2 * j <= r) {
            j *= 2;
            if (j < r && at(j).rank < at(j + 1).rank)
                ++j;
        }
        while (j > i && rank >= at(j).rank)
            j /= 2;
        Ranked carried = at(i);
        for (; j > i; j /= 2)
            std::swap(carried, at(j));
        at(i) = carried;
    }

    Ranked* records_;
};

// Reorders equal keys as the heapsort over the records in list order leaves them. False after
// a stop.
template <class Ranges>
bool heapSortTies(KeyOrder& keyOrder, const Ranges& ranges, int32_t n, YieldCounter& counter) {
    int32_t* order = keyOrder.order;
    const auto here = [&](int32_t p) { return positionAt(ranges, n, p, n); };
    const auto ranked = std::make_unique_for_overwrite<Ranked[]>(size_t(n));
    int32_t rank = -1;
    if (!stepThrough(0, n, counter, here, [&](int32_t p) {
            rank += !isTied(order[p]);
            const int32_t record = recordOf(order[p]);
            ranked[size_t(record)] = {rank, record};
        }))
        return false;
    if (!RankHeap(ranked.get()).sort(n, [&](int64_t done, int64_t total) {
            return counter.stepTo([&] { return positionAt(ranges, n, done, total); });
        }))
        return false;
    return stepThrough(0, n, counter, here, [&](int32_t p) { order[p] = ranked[size_t(p)].index; });
}

// False after a stop, the records as they were.
bool placeRecords(int32_t* records, int32_t n, int32_t recordValues, const int32_t* order,
                  int32_t workers, YieldCounter& counter) {
    const size_t recordBytes = size_t(recordValues) * sizeof(int32_t);
    const auto moved = std::make_unique_for_overwrite<int32_t[]>(size_t(n) * size_t(recordValues));
    std::memcpy(moved.get(), records, size_t(n) * recordBytes);
    const RangeList ranges{moved.get(), recordValues};
    runBlocks(workers, blockCount(n, kRecordsPerBlock), counter,
              [&](int32_t block, YieldCounter& steps) {
                  const Slice slice = blockOf(n, block, kRecordsPerBlock);
                  stepThrough(
                      slice.first, slice.last, steps,
                      [&](int32_t p) { return positionAt(ranges, n, p, n); },
                      [&](int32_t p) {
                          std::memcpy(records + size_t(p) * recordValues,
                                      moved.get() + size_t(order[p]) * recordValues, recordBytes);
                      });
              });
    if (counter.stopped())
        std::memcpy(records, moved.get(), size_t(n) * recordBytes);
    return !counter.stopped();
}

} // namespace

template <class Ranges>
bool orderByRanks(const uint8_t* text, const Ranges& ranges, int32_t n, bool rangesAreKeys,
                  const TranslationTable& table, int32_t* order, YieldCounter& counter) {
    try {
        KeyOrder keyOrder{.order = order};
        if (!orderByKeys(text, ranges, n, rangesAreKeys, table, workersFor(n, kRecordsPerWorker),
                         keyOrder, counter))
            return false;
        if (keyOrder.tiesDifferInBytes)
            return heapSortTies(keyOrder, ranges, n, counter);
        if (!stepThrough(
                0, n, counter, [&](int32_t p) { return positionAt(ranges, n, p, n); },
                [order](int32_t p) { order[p] = recordOf(order[p]); }))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const SortStopped&) {
        return false;
    }
    return true;
}

template bool orderByRanks(const uint8_t*, const RangeList&, int32_t, bool, const TranslationTable&,
                           int32_t*, YieldCounter&);
template bool orderByRanks(const uint8_t*, const FollowingRanges&, int32_t, bool,
                           const TranslationTable&, int32_t*, YieldCounter&);
template bool orderByRanks(const uint8_t*, const KeysOfRanges&, int32_t, bool,
                           const TranslationTable&, int32_t*, YieldCounter&);

bool sortByRanks(const uint8_t* text, int32_t* records, int32_t n, int32_t recordValues,
                 bool rangesAreKeys, const TranslationTable& table, YieldCounter& counter) {
    try {
        const auto order = std::make_unique_for_overwrite<int32_t[]>(size_t(n));
        return orderByRanks(text, RangeList{records, recordValues}, n, rangesAreKeys, table,
                            order.get(), counter) &&
               placeRecords(records, n, recordValues, order.get(), workersFor(n, kRecordsPerWorker),
                            counter);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace runemill
