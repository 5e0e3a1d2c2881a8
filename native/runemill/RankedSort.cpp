// Ranks from a most-significant-first byte sort of the records' keys, then the heapsort over
// the ranks. A key is the standard UTF-8 of a range's (translated) code points; standard
// UTF-8 keeps code point order as byte order, and a key that is a prefix of another is
// shorter, so byte order of keys is the comparison's order.
#include "RankedSort.h"

#include "Sorting.h"
#include "Utf8Step.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace runemill {
namespace {

// Keys above this total are not worth a copy; such sorts run over the text.
constexpr int64_t kMaxKeyBytes = int64_t(1) << 30;

// Keys are ranked eight bytes at a time.
constexpr int32_t kChunk = 8;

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
        if (word & 0x8080808080808080)
            break;
    }
    while (i < length && bytes[i] < 0x80)
        ++i;
    return i;
}

// Without a table, a range of standard UTF-8 is its own key.
bool isOwnKey(const uint8_t* text, TextRange range) {
    for (int32_t p = range.start; p < range.end;) {
        p += asciiRun(text + p, range.end - p);
        if (p == range.end)
            break;
        StepResult c;
        if (!stepForward(text, p, range.end, c) || c.start != p)
            return false;
        uint8_t standard[4];
        uint8_t* out = standard;
        writeUtf8(codePoint(text + p, c.length), out);
        if (out - standard != c.length || std::memcmp(standard, text + p, size_t(c.length)) != 0)
            return false;
        p = c.next;
    }
    return true;
}

// Appends the key of a range. False when a character cannot be read or its bytes are not as
// many as its key's, since the comparison then depends on byte lengths no key shows.
bool appendKey(const uint8_t* text, TextRange range, const TranslationTable& table, uint8_t*& out) {
    for (int32_t p = range.start; p < range.end;) {
        const int32_t before = p;
        int32_t code = 0;
        if (!readCode(text, p, range.end, table, code) || p - before != utf8Length(code))
            return false;
        writeUtf8(code, out);
    }
    return true;
}

struct Key {
    const uint8_t* bytes;
    int32_t length;
};

// The keys of all records: the ranges themselves where they can be, else copies side by side.
class KeyTable {
public:
    bool build(const uint8_t* text, const int32_t* records, int32_t n, int32_t recordValues,
               const TranslationTable& table) {
        keys_.reset(new (std::nothrow) Key[size_t(n)]);
        if (!keys_)
            return false;
        return (!table.active() && pointAtText(text, records, n, recordValues)) ||
               copyKeys(text, records, n, recordValues, table);
    }
    Key operator[](int32_t i) const { return keys_[i]; }

private:
    static TextRange rangeOf(const int32_t* records, int32_t i, int32_t recordValues) {
        const int32_t* record = records + size_t(i) * recordValues;
        return {record[0], record[1]};
    }

    bool pointAtText(const uint8_t* text, const int32_t* records, int32_t n, int32_t recordValues) {
        for (int32_t i = 0; i < n; ++i) {
            const TextRange range = rangeOf(records, i, recordValues);
            if (!isOwnKey(text, range))
                return false;
            keys_[i] = {text + range.start, range.end - range.start};
        }
        return true;
    }

    bool copyKeys(const uint8_t* text, const int32_t* records, int32_t n, int32_t recordValues,
                  const TranslationTable& table) {
        int64_t total = 0;
        for (int32_t i = 0; i < n; ++i) {
            const TextRange range = rangeOf(records, i, recordValues);
            total += range.end - range.start;
        }
        if (total > kMaxKeyBytes)
            return false;
        copies_.reset(new (std::nothrow) uint8_t[size_t(total)]);
        if (!copies_)
            return false;
        uint8_t* out = copies_.get();
        for (int32_t i = 0; i < n; ++i) {
            uint8_t* begin = out;
            if (!appendKey(text, rangeOf(records, i, recordValues), table, out))
                return false;
            keys_[i] = {begin, int32_t(out - begin)};
        }
        return true;
    }

    std::unique_ptr<Key[]> keys_;
    std::unique_ptr<uint8_t[]> copies_;
};

struct Ranked {
    int32_t rank;
    int32_t index;
};

// Sorts the keys eight bytes at a time: a group of keys equal so far is sorted by its next
// eight bytes, until every group is one key or keys equal to their end. Ranks are handed out
// group by group, left to right, so equal keys share one and ranks grow with the key order.
class KeyRanker {
public:
    KeyRanker(const KeyTable& keys, Ranked* ranked) : keys_(keys), ranked_(ranked) {}

    // Answers the number of distinct keys; -1 when memory is short.
    int32_t rank(int32_t n) {
        entries_.reset(new (std::nothrow) Entry[size_t(n)]);
        if (!entries_)
            return -1;
        for (int32_t i = 0; i < n; ++i)
            entries_[i].index = i;
        try {
            work_.push_back({0, n, 0});
            while (!work_.empty()) {
                const Group group = work_.back();
                work_.pop_back();
                if (group.depth < 0)
                    giveRank(group);
                else
                    split(group);
            }
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return nextRank_;
    }

private:
    struct Entry {
        uint64_t chunk; // key bytes [depth, depth + 8), big-endian, zero-padded
        int32_t rest;   // key bytes from depth on, at most 9: 9 means the key goes on
        int32_t index;
    };
    // depth < 0 marks a group of equal keys waiting for its rank.
    struct Group {
        int32_t first, last, depth;
    };

    static uint64_t chunkAt(Key key, int32_t depth) {
        uint64_t word = 0;
        const int32_t rest = key.length - depth;
        if (rest >= kChunk)
            std::memcpy(&word, key.bytes + depth, kChunk);
        else if (rest > 0)
            std::memcpy(&word, key.bytes + depth, size_t(rest));
        return __builtin_bswap64(word);
    }

    void giveRank(Group group) {
        for (int32_t i = group.first; i < group.last; ++i)
            ranked_[entries_[i].index] = {nextRank_, entries_[i].index};
        ++nextRank_;
    }

    void split(Group group) {
        Entry* first = entries_.get() + group.first;
        Entry* last = entries_.get() + group.last;
        for (Entry* e = first; e != last; ++e) {
            const Key key = keys_[e->index];
            e->chunk = chunkAt(key, group.depth);
            e->rest = std::min(key.length - group.depth, kChunk + 1);
        }
        // A key that ends inside the chunk sorts before the keys it is a prefix of, which
        // share its padded chunk and have more bytes left.
        std::sort(first, last, [](const Entry& a, const Entry& b) {
            return a.chunk != b.chunk ? a.chunk < b.chunk : a.rest < b.rest;
        });
        // Groups go onto the stack right to left, so they are ranked left to right.
        for (int32_t end = group.last; end > group.first;) {
            const Entry& e = entries_[end - 1];
            int32_t begin = end - 1;
            while (begin > group.first && entries_[begin - 1].chunk == e.chunk &&
                   entries_[begin - 1].rest == e.rest)
                --begin;
            const bool settled = end - begin == 1 || e.rest <= kChunk;
            work_.push_back({begin, end, settled ? -1 : group.depth + kChunk});
            end = begin;
        }
    }

    const KeyTable& keys_;
    Ranked* ranked_;
    std::unique_ptr<Entry[]> entries_;
    std::vector<Group> work_;
    int32_t nextRank_ = 0;
};

} // namespace

bool sortByRanks(const uint8_t* text, int32_t* records, int32_t n, int32_t recordValues,
                 const TranslationTable& table) {
    const size_t values = size_t(n) * size_t(recordValues);
    const size_t recordBytes = size_t(recordValues) * sizeof(int32_t);
    std::unique_ptr<Ranked[]> ranked(new (std::nothrow) Ranked[size_t(n)]);
    std::unique_ptr<int32_t[]> moved(new (std::nothrow) int32_t[values]);
    if (!ranked || !moved)
        return false;
    int32_t distinct = -1;
    {
        KeyTable keys;
        if (!keys.build(text, records, n, recordValues, table))
            return false;
        distinct = KeyRanker(keys, ranked.get()).rank(n);
    }
    if (distinct < 0)
        return false;
    std::memcpy(moved.get(), records, values * sizeof(int32_t));
    if (distinct == n) {
        // No two records are equal: the heapsort would leave them in rank order.
        for (int32_t i = 0; i < n; ++i)
            std::memcpy(records + size_t(ranked[i].rank) * recordValues,
                        moved.get() + size_t(i) * recordValues, recordBytes);
        return true;
    }
    heapSort(
        n,
        [&](int64_t i, int64_t j) {
            const int32_t a = ranked[i - 1].rank;
            const int32_t b = ranked[j - 1].rank;
            return (a > b) - (a < b);
        },
        [&](int64_t i, int64_t j) { std::swap(ranked[i - 1], ranked[j - 1]); });
    for (int32_t i = 0; i < n; ++i)
        std::memcpy(records + size_t(i) * recordValues,
                    moved.get() + size_t(ranked[i].index) * recordValues, recordBytes);
    return true;
}

} // namespace runemill
