// Translation exports: sorting a table, looking characters up, set tests, and rewriting text
// through a table into a new block. A character the table does not change is copied as its
// own bytes, and a byte that begins no well-formed character is copied as it stands, so
// rewriting never loses a byte of malformed text. A large range whose table keeps every character's
// length is rewritten in blocks on several threads; a range whose characters all keep their lengths
// can also be translated where it stands.
#include "Translation.h"
#include "Block.h"
#include "SelectionList.h"
#include "Utf8Chunk.h"
#include "Utf8Step.h"
#include "Workers.h"
#include "YieldCounter.h"
#include "runemill_masks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using runemill::TranslationTable;
using runemill::YieldCounter;

// Output blocks grow by at least this much, or by half their size when that is more.
constexpr int32_t kOutputStepBytes = 1'000'000;

// A new block being filled from its start. It is freed unless release() hands it over.
class OutputText {
public:
    explicit OutputText(int32_t capacity) : handle_(NewBlock(capacity)), capacity_(capacity) {}
    ~OutputText() { DisposeBlock(handle_); }
    OutputText(const OutputText&) = delete;
    OutputText& operator=(const OutputText&) = delete;

    bool allocated() const { return handle_ != nullptr; }

    // Room for n more bytes; false when the block cannot grow.
    bool reserve(int32_t n) {
        if (capacity_ - used_ >= n)
            return true;
        const int64_t step = std::max<int64_t>({n, kOutputStepBytes, capacity_ / 2});
        int64_t wanted = std::min<int64_t>(int64_t(used_) + step, INT32_MAX);
        if (wanted - used_ < n || !runemill::resizeBlock(handle_, int32_t(wanted)))
            return false;
        capacity_ = int32_t(wanted);
        return true;
    }

    // Where the next byte goes; writers reserve room first and then move the end to
    // their own cursor.
    uint8_t* cursor() { return base() + used_; }
    void advanceTo(const uint8_t* end) { used_ = int32_t(end - base()); }

    bool appendCopy(const uint8_t* bytes, int32_t n) {
        if (n <= 0)
            return true;
        if (!reserve(n))
            return false;
        std::memcpy(cursor(), bytes, size_t(n));
        used_ += n;
        return true;
    }

    RmHandle release() {
        runemill::resizeBlock(handle_, used_);
        return std::exchange(handle_, nullptr);
    }

private:
    uint8_t* base() { return reinterpret_cast<uint8_t*>(runemill::blockBytes(handle_)); }

    RmHandle handle_;
    int32_t capacity_;
    int32_t used_ = 0;
};

// Characters translated between two looks at the output's room.
constexpr int32_t kChunkCharacters = 4096;

// The 1-byte characters of a table whose translations are 1-byte characters too, applied 16
// at a time as a few ranges of bytes that each move by one distance (upper-casing is one: a
// to z down by 32). Tables with more ranges, or without SSE2, map the 16 bytes one by one.
class AsciiBlocks {
public:
    explicit AsciiBlocks(const uint8_t (&map)[0x80]) {
        std::memcpy(map_, map, sizeof map_);
        for (int32_t b = 0; b < 0x80;) {
            const int32_t delta = map[b] - b;
            int32_t last = b;
            while (last + 1 < 0x80 && map[last + 1] - (last + 1) == delta)
                ++last;
            if (delta != 0) {
                if (runs_ == kMaxRuns) {
                    runs_ = kMaxRuns + 1;
                    break;
                }
                Run& run = run_[runs_++];
                std::memset(run.first, b, sizeof run.first);
                std::memset(run.width, last - b, sizeof run.width);
                std::memset(run.delta, uint8_t(delta), sizeof run.delta);
            }
            b = last + 1;
        }
    }

    // Writes the 16 bytes at source to w with every byte below 0x80 translated.
    void translateAll16(const uint8_t* source, uint8_t* w) const {
#if defined(__SSE2__)
        if (runs_ <= kMaxRuns) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
            __m128i out = v;
            for (int32_t i = 0; i < runs_; ++i) {
                const __m128i offset = _mm_sub_epi8(v, load(run_[i].first));
                const __m128i inside =
                    _mm_cmpeq_epi8(_mm_min_epu8(offset, load(run_[i].width)), offset);
                out = _mm_add_epi8(out, _mm_and_si128(inside, load(run_[i].delta)));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(w), out);
            return;
        }
#endif
        for (int32_t i = 0; i < 16; ++i)
            w[i] = source[i] < 0x80 ? map_[source[i]] : source[i];
    }

    // Translates the 1-byte characters that the 16 bytes at source begin with and answers
    // their number; w must have room for 16 bytes, which may all be written.
    int32_t translate16(const uint8_t* source, uint8_t* w) const {
        translateAll16(source, w);
        const uint32_t high = runemill::ChunkBytes(source).high();
        return high ? __builtin_ctz(high) : 16;
    }

private:
    static constexpr int32_t kMaxRuns = 4;
    // Bytes first to first + width move by delta (mod 256), each stored 16 times over so that
    // one load gives the vector.
    struct Run {
        alignas(16) uint8_t first[16];
        alignas(16) uint8_t width[16];
        alignas(16) uint8_t delta[16];
    };

#if defined(__SSE2__)
    static __m128i load(const uint8_t (&splat)[16]) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(splat));
    }
#endif

    uint8_t map_[0x80];
    Run run_[kMaxRuns];
    int32_t runs_ = 0; // kMaxRuns + 1: too many to apply as ranges
};

// The characters from 0xC0 up that a table maps, found by their bytes without a search: a
// tree of 256-wide nodes indexed by the bytes after the lead, whose last level holds 1 + the
// index in the table of the first entry with that from value (what the sorted lookup answers),
// 0 for none. Entries that no well-formed character of a text can be (an ill-formed sequence,
// a lone lead or continuation byte) are left out: such bytes are copied as they stand.
class MultiByteLookup {
public:
    explicit MultiByteLookup(const TranslationTable& table) : nodes_(kWidth, 0) {
        for (int32_t i = 0; i < table.count; ++i)
            add(uint32_t(table.from[i]), table.to[i], i);
    }

    // 1 + the table index for the character of length bytes at p (a byte from 0xC0 up), 0
    // when the table keeps it.
    int32_t find(const uint8_t* p, int32_t length) const {
        if (length == 1)
            return 0;
        int32_t node = root_[p[0] - kFirstLead];
        for (int32_t k = 1; node != 0 && k < length - 1; ++k)
            node = nodes_[size_t(node) * kWidth + p[k]];
        return node == 0 ? 0 : nodes_[size_t(node) * kWidth + p[length - 1]];
    }

    // True when the table maps no character of two to four bytes.
    bool empty() const { return nodes_.size() == kWidth; }

    // True when every character found here becomes one of its own length.
    bool keepsLengths() const { return keepsLengths_; }

private:
    static constexpr int32_t kWidth = 256;
    static constexpr int32_t kFirstLead = 0xC0;

    void add(uint32_t from, int32_t to, int32_t index) {
        const int32_t lead = int32_t(from & 0xFF);
        const int32_t length = runemill::packedLength(int32_t(from));
        uint8_t fromBytes[4];
        runemill::writePacked(fromBytes, int32_t(from));
        if (lead < kFirstLead || length == 1 || runemill::charLength(fromBytes, length) != length)
            return;
        int32_t* slot = &root_[lead - kFirstLead];
        for (int32_t k = 1; k < length; ++k) {
            int32_t node = *slot;
            if (node == 0) {
                node = *slot = int32_t(nodes_.size() / kWidth);
                nodes_.resize(nodes_.size() + kWidth, 0); // slot is stale from here
            }
            slot = &nodes_[size_t(node) * kWidth + ((from >> (8 * k)) & 0xFF)];
        }
        if (*slot != 0)
            return;
        *slot = index + 1;
        uint8_t bytes[4];
        keepsLengths_ =
            keepsLengths_ && (to == int32_t(from) || runemill::writePacked(bytes, to) == length);
    }

    int32_t root_[0x100 - kFirstLead] = {};
    std::vector<int32_t> nodes_; // node 0 stands for none
    bool keepsLengths_ = true;
};

// Translates character by character: 1-byte characters from a table made in advance, 16 at
// a time where they run on, and longer ones through the tree.
class Translator {
public:
    explicit Translator(const TranslationTable& table)
        : to_(table.to), multiByte_(table), asciiBlocks_(asciiMap(table)),
          keepsMultiByte_(asciiBlocks_ && multiByte_.empty()),
          keepsLengths_(asciiBlocks_ && multiByte_.keepsLengths()) {
        uint8_t bytes[4];
        for (int32_t b = 0; b < 0x80; ++b) {
            ascii_[b].length = runemill::writePacked(bytes, runemill::maskChar(b, table));
            std::memcpy(&ascii_[b].bytes, bytes, 4);
        }
    }

    // True when every character becomes one of the same length, so that the translation of
    // any range is as long as the range and each character lands at its own offset.
    bool keepsLengths() const { return keepsLengths_; }

    // Translates the characters of [p, end) into out, one step each on counter with
    // position(p) after the character; a stop ends the range only when stopInside is set.
    // False when out cannot grow; p is where the work ended.
    template <class Position>
    bool translateRange(const uint8_t* text, int32_t& p, int32_t end, OutputText& out,
                        YieldCounter& counter, Position position, bool stopInside) const {
        // In chunks that end where the callback is due, so it comes after the character
        // that completes YieldMax steps.
        while (p < end) {
            const int32_t chunk = std::min({counter.stepsToCallback(), end - p, kChunkCharacters});
            if (!out.reserve(4 * chunk))
                return false;
            const uint8_t* source = text + p;
            uint8_t* w = out.cursor();
            const int32_t n = translateSome(source, text + end, w, chunk);
            out.advanceTo(w);
            p = int32_t(source - text);
            if (!counter.steps(n, position(p)) && stopInside)
                break;
        }
        return true;
    }

    // Translates up to characters characters (at least 1) that begin before end, from source
    // on, into w, and answers their number. Room
    // for 4 bytes per character at w; with a table that keeps lengths, nothing is written at
    // or past w + (end - source).
    int32_t translateSome(const uint8_t*& source, const uint8_t* end, uint8_t*& w,
                          int32_t characters) const {
        int32_t n = 0;
        while (n < characters && source < end) {
            if (keepsMultiByte_ && characters - n >= runemill::kChunkBytes &&
                end - source >= runemill::kChunkReach) {
                const int32_t taken = translateChunk(source, w);
                n += taken;
                if (taken > 0)
                    continue;
            } else if (asciiBlocks_ && characters - n >= 16 && end - source >= 16) {
                const int32_t ascii = asciiBlocks_->translate16(source, w);
                source += ascii;
                w += ascii;
                n += ascii;
                if (ascii == 16)
                    continue;
            }
            source = translateOne(source, end, w);
            ++n;
        }
        return n;
    }

    // Whether every character of [p, end) becomes one of its own length; the scan makes one step on
    // counter per character, or per sixteen bytes that hold only 1-byte characters. True also when
    // the counter asked to stop, which stopped tells.
    bool keepsLengthsIn(const uint8_t* text, int32_t p, int32_t end, YieldCounter& counter,
                        bool& stopped) const {
        stopped = false;
        if (keepsLengths_)
            return true;
        const uint8_t* source = text + p;
        const uint8_t* const stop = text + end;
        while (source < stop) {
            const int32_t chunk = std::min(counter.stepsToCallback(), kChunkCharacters);
            int32_t n = 0;
            while (n < chunk && source < stop) {
                if (asciiBlocks_ && stop - source >= runemill::kChunkBytes &&
                    runemill::ChunkBytes(source).high() == 0) {
                    source += runemill::kChunkBytes;
                    ++n;
                    continue;
                }
                int32_t length = 0;
                if (!imageKeepsLength(source, int32_t(stop - source), length))
                    return false;
                source += length;
                ++n;
            }
            if (!counter.steps(n, int32_t(source - text))) {
                stopped = true;
                return true;
            }
        }
        return true;
    }

    // Translates up to characters characters (at least 1) from source on where they stand, for
    // a range whose characters keepsLengthsIn accepted and that ends at stop; answers their
    // number, source moved past them.
    int32_t translateSomeInPlace(uint8_t*& source, const uint8_t* stop, int32_t characters) const {
        int32_t n = 0;
        while (n < characters && source < stop) {
            if (keepsMultiByte_ && characters - n >= runemill::kChunkBytes &&
                stop - source >= runemill::kChunkReach) {
                // Every byte below 0x80 begins a character of its own, and the longer
                // characters stay as they are.
                const runemill::ChunkSteps steps =
                    runemill::chunkSteps(source, runemill::kChunkReach);
                if (steps.inStep) {
                    asciiBlocks_->translateAll16(source, source);
                    source += steps.next;
                    n += runemill::setBits(steps.leads | steps.strays);
                    continue;
                }
            }
            if (asciiBlocks_ && characters - n >= 16 && stop - source >= 16) {
                const uint32_t high = runemill::ChunkBytes(source).high();
                if (high == 0) {
                    asciiBlocks_->translateAll16(source, source);
                    source += 16;
                    n += 16;
                    continue;
                }
                // Only the 1-byte characters before the first other byte are taken: those
                // after it are translated with the characters around them.
                uint8_t translated[16];
                asciiBlocks_->translateAll16(source, translated);
                const int32_t ascii = __builtin_ctz(high);
                std::memcpy(source, translated, size_t(ascii));
                source += ascii;
                n += ascii;
            }
            source = translateOneInPlace(source, int32_t(stop - source));
            ++n;
        }
        return n;
    }

private:
    // Whether the character at source (available bytes from it, at least 1) becomes one of its
    // own length, which length receives.
    bool imageKeepsLength(const uint8_t* source, int32_t available, int32_t& length) const {
        const uint8_t lead = *source;
        if (lead < 0x80 || runemill::isContinuation(lead)) {
            length = 1;
            return lead >= 0x80 || ascii_[lead].length == 1;
        }
        length = runemill::charLength(source, available);
        const int32_t entry = multiByte_.find(source, length);
        uint8_t image[4];
        return entry == 0 || runemill::writePacked(image, to_[entry - 1]) == length;
    }

    // Translates the character at source where it stands (available bytes from it); answers
    // the address after it.
    uint8_t* translateOneInPlace(uint8_t* source, int32_t available) const {
        const uint8_t lead = *source;
        if (lead < 0x80) {
            std::memcpy(source, &ascii_[lead].bytes, 1);
            return source + 1;
        }
        if (runemill::isContinuation(lead))
            return source + 1;
        const int32_t length = runemill::charLength(source, available);
        if (const int32_t entry = multiByte_.find(source, length))
            runemill::writePacked(source, to_[entry - 1]);
        return source + length;
    }

    // The 1-byte translations as bytes, when every 1-byte character becomes one.
    static std::optional<AsciiBlocks> asciiMap(const TranslationTable& table) {
        uint8_t map[0x80];
        for (int32_t b = 0; b < 0x80; ++b) {
            const uint32_t translated = uint32_t(runemill::maskChar(b, table));
            if (translated >= 0x80)
                return std::nullopt;
            map[b] = uint8_t(translated);
        }
        return AsciiBlocks(map);
    }

    // Translates the characters that begin in the 16 bytes at source, for a table that keeps
    // every longer character as it is: the 1-byte ones through the table, the others copied
    // with the bytes their leads cover, up to three past the chunk. Answers the characters
    // taken, or 0, with nothing taken, when a lead begins no well-formed sequence, so that the
    // chunk's masks do not tell its characters. Room for kChunkReach bytes
    // at w and at source.
    int32_t translateChunk(const uint8_t*& source, uint8_t*& w) const {
        const runemill::ChunkSteps steps = runemill::chunkSteps(source, runemill::kChunkReach);
        if (!steps.inStep)
            return 0;
        // Every byte below 0x80 in the chunk begins a character of its own, as no lead
        // covers it.
        asciiBlocks_->translateAll16(source, w);
        std::memcpy(w + runemill::kChunkBytes, source + runemill::kChunkBytes,
                    runemill::kChunkReach - runemill::kChunkBytes);
        source += steps.next;
        w += steps.next;
        return runemill::setBits(steps.leads | steps.strays);
    }

    // Writes the translation of the character at source (at most 4 bytes) and answers the
    // address after it.
    const uint8_t* translateOne(const uint8_t* source, const uint8_t* end, uint8_t*& w) const {
        const uint8_t lead = *source;
        if (lead < 0x80) {
            // Four bytes at once, but for the range's last bytes: a translation that keeps
            // lengths has no room past them.
            if (end - source >= 4)
                std::memcpy(w, &ascii_[lead].bytes, 4);
            else
                std::memcpy(w, &ascii_[lead].bytes, size_t(ascii_[lead].length));
            w += ascii_[lead].length;
            return source + 1;
        }
        if (runemill::isContinuation(lead)) {
            *w++ = lead;
            return source + 1;
        }
        const int32_t length = runemill::charLength(source, int32_t(end - source));
        const int32_t entry = multiByte_.find(source, length);
        const int32_t translated = entry ? to_[entry - 1] : 0;
        if (entry == 0 || translated == runemill::packChar(source, length)) {
            std::memcpy(w, source, size_t(length));
            w += length;
        } else {
            w += runemill::writePacked(w, translated);
        }
        return source + length;
    }

    struct Ascii {
        uint32_t bytes;
        int32_t length;
    };

    const int32_t* to_;
    MultiByteLookup multiByte_;
    std::optional<AsciiBlocks> asciiBlocks_;
    bool keepsMultiByte_; // only 1-byte characters change, and they stay 1 byte long
    bool keepsLengths_;   // every character becomes one of its own length
    Ascii ascii_[0x80];
};

// The translator of a table; none when there is no memory for its tree.
std::optional<Translator> translatorOf(const TranslationTable& table) {
    try {
        return Translator(table);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// Ranges from this size on are translated in blocks of about kBlockBytes on several threads,
// at least kBytesPerThread each, when the table keeps lengths.
constexpr int32_t kBlocksFrom = 4 << 20;
constexpr int32_t kBlockBytes = 1 << 20;
constexpr int32_t kBytesPerThread = 1 << 20;

struct BlockRange {
    int32_t from, to;
};

// [start, end) cut into blocks of about kBlockBytes, each cut where the one-pass step from start
// begins a character, so that each block holds the characters that step finds there. A block
// whose stretch holds no character start (only stray continuation bytes) goes into the one
// before it.
std::vector<BlockRange> blockRanges(const uint8_t* text, int32_t start, int32_t end) {
    std::vector<BlockRange> blocks;
    int32_t from = start;
    for (int64_t nominal = int64_t(start) + kBlockBytes; nominal < end; nominal += kBlockBytes) {
        const int32_t limit = int32_t(std::min<int64_t>(end, nominal + kBlockBytes));
        int32_t at = int32_t(nominal);
        while (at < limit && !runemill::beginsCharacter(text, start, at, end))
            ++at;
        if (at < limit) {
            blocks.push_back({from, at});
            from = at;
        }
    }
    blocks.push_back({from, end});
    return blocks;
}

// A range translated by a table that keeps lengths, cut into blocks that the library's threads
// translate straight into the output, each character at its own offset, so that the work and
// the page faults of a new output block are spread over the threads. Cuts fall where the
// one-pass step from the range's start begins a character, so each block holds the
// characters that step finds there. The calling thread takes block 0 first and alone makes the
// yield calls, at the bytes done by all threads; the others look at a shared stop flag between
// pieces of their blocks. After a stop the output is what the one-pass rewrite leaves: a
// translated prefix, then the range's own bytes.
class BlockTranslation {
public:
    BlockTranslation(const Translator& translator, const uint8_t* text, int32_t start, int32_t end,
                     uint8_t* out)
        : translator_(translator), text_(text), start_(start), end_(end), out_(out) {}

    void run(int32_t threads, YieldCounter& counter) {
        std::vector<Block> blocks = cut();
        const std::thread::id caller = std::this_thread::get_id();
        runemill::runBlocks(threads, int32_t(blocks.size()), [&](int32_t i) {
            translate(blocks[size_t(i)], std::this_thread::get_id() == caller ? &counter : nullptr);
        });
        for (const Block& block : blocks) {
            if (block.reached == block.to)
                continue;
            std::memcpy(outputAt(block.reached), text_ + block.reached,
                        size_t(end_ - block.reached));
            break;
        }
    }

private:
    struct Block {
        int32_t from, to;
        int32_t reached; // the translation is done from from to here
    };

    std::vector<Block> cut() const {
        std::vector<Block> blocks;
        for (const BlockRange& range : blockRanges(text_, start_, end_))
            blocks.push_back({range.from, range.to, range.from});
        return blocks;
    }

    // In pieces between looks at the stop flag; on the calling thread, whose counter is given,
    // they end where the callback is due.
    void translate(Block& block, YieldCounter* counter) {
        const uint8_t* source = text_ + block.from;
        const uint8_t* end = text_ + block.to;
        uint8_t* w = outputAt(block.from);
        while (source < end && !stop_.load(std::memory_order_relaxed)) {
            const uint8_t* piece = source;
            const int32_t characters =
                counter ? std::min(counter->stepsToCallback(), kChunkCharacters) : kChunkCharacters;
            const int32_t n = translator_.translateSome(source, end, w, characters);
            block.reached = int32_t(source - text_);
            const int32_t bytes = int32_t(source - piece);
            const int32_t done = done_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
            if (counter && !counter->steps(n, start_ + done))
                stop_.store(true, std::memory_order_relaxed);
        }
    }

    uint8_t* outputAt(int32_t p) const { return out_ + (p - start_); }

    const Translator& translator_;
    const uint8_t* text_;
    int32_t start_, end_;
    uint8_t* out_;
    std::atomic<int32_t> done_{0}; // bytes translated by all threads
    std::atomic<bool> stop_{false};
};

// A range whose characters keep their lengths, translated where it stands: in blocks on several
// threads when it is large (cut as blockRanges cuts), the calling thread taking block 0 and
// alone making the yield calls, at the bytes done by all threads. A thread finishes each block
// it has begun; after a stop no block is begun, and the blocks left out before the last one
// translated are translated then, so that the translation is still a prefix of the range.
class InPlaceTranslation {
public:
    InPlaceTranslation(const Translator& translator, uint8_t* text, int32_t start, int32_t end)
        : translator_(translator), text_(text), start_(start), end_(end) {}

    // Answers where the translated prefix ends: end unless a stop came.
    int32_t run(YieldCounter& counter) {
        const int32_t threads = runemill::textWorkersFor(end_ - start_, kBytesPerThread);
        std::vector<BlockRange> blocks;
        std::vector<uint8_t> translated;
        if (end_ - start_ >= kBlocksFrom && threads > 1) {
            try {
                blocks = blockRanges(text_, start_, end_);
                translated.assign(blocks.size(), 0);
            } catch (const std::bad_alloc&) {
                blocks.clear(); // one thread does it all
            }
        }
        if (blocks.empty())
            return translate({start_, end_}, &counter, true);
        const std::thread::id caller = std::this_thread::get_id();
        runemill::runBlocks(threads, int32_t(blocks.size()), [&](int32_t i) {
            if (stop_.load(std::memory_order_relaxed))
                return;
            const bool calling = std::this_thread::get_id() == caller;
            translate(blocks[size_t(i)], calling ? &counter : nullptr, false);
            translated[size_t(i)] = 1;
        });
        size_t last = blocks.size();
        while (last > 0 && !translated[last - 1])
            --last;
        for (size_t i = 0; i + 1 < last; ++i)
            if (!translated[i])
                translate(blocks[i], nullptr, false);
        return last > 0 ? blocks[last - 1].to : start_;
    }

private:
    // Translates the block in pieces that end where the callback is due on the thread that has
    // the counter, and makes no call after a stop; answers where it ended. A stop ends the
    // block only when endsAtStop is set.
    int32_t translate(BlockRange block, YieldCounter* counter, bool endsAtStop) {
        uint8_t* source = text_ + block.from;
        const uint8_t* const stop = text_ + block.to;
        while (source < stop) {
            const uint8_t* piece = source;
            const int32_t characters =
                counter ? std::min(counter->stepsToCallback(), kChunkCharacters) : kChunkCharacters;
            const int32_t n = translator_.translateSomeInPlace(source, stop, characters);
            const int32_t bytes = int32_t(source - piece);
            const int32_t done = done_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
            if (counter && !counter->steps(n, start_ + done)) {
                stop_.store(true, std::memory_order_relaxed);
                counter = nullptr;
                if (endsAtStop)
                    break;
            }
        }
        return int32_t(source - text_);
    }

    const Translator& translator_;
    uint8_t* text_;
    int32_t start_, end_;
    std::atomic<int32_t> done_{0}; // bytes translated by all threads
    std::atomic<bool> stop_{false};
};

// Translates [start, end) into output; false when there is no memory.
bool maskRange(const Translator& translator, const uint8_t* text, int32_t start, int32_t end,
               OutputText& output, YieldCounter& counter) {
    const int32_t threads = runemill::textWorkersFor(end - start, kBytesPerThread);
    if (translator.keepsLengths() && end - start >= kBlocksFrom && threads > 1) {
        if (!output.reserve(end - start))
            return false;
        uint8_t* out = output.cursor();
        output.advanceTo(out + (end - start));
        try {
            BlockTranslation(translator, text, start, end, out).run(threads, counter);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    int32_t p = start;
    return translator.translateRange(
               text, p, end, output, counter, [](int32_t at) { return at; }, true) &&
           output.appendCopy(text + p, end - p);
}

} // namespace

void utf8_SortMask(int32_t* from, int32_t* to, int32_t first, int32_t last) {
    if (from && first >= 0 && last - first >= 2)
        runemill::quickSortLongs(from, to, first, last);
}

int32_t utf8_MaskChar(int32_t value, const int32_t* from, const int32_t* to, int32_t count,
                      RmBool sorted) {
    const TranslationTable table{from, to, count};
    if (sorted == 1 || !table.active())
        return runemill::maskChar(value, table);
    for (int32_t i = 0; i < count; ++i)
        if (from[i] == value)
            return to[i];
    return value;
}

RmBool utf8_MatchChar(const int32_t* set, int32_t count, int32_t value, RmBool inSet) {
    return runemill::matchChar(set, count, value, inSet == 1);
}

RmBool utf8_InList(int32_t value, const int32_t* array, int32_t count) {
    return runemill::inList(value, array, count);
}

RmBool utf8_MaskString(RmHandle text, int32_t start, int32_t end, const int32_t* from,
                       const int32_t* to, int32_t count, RmHandle* out, int32_t*, intptr_t context,
                       RmYieldCallback callback) {
    const TranslationTable table{from, to, count};
    if (!text || !out || start < 0 || end <= start || end > runemill::blockSize(text) ||
        !table.active())
        return 0;
    OutputText output(end - start + 4 * kChunkCharacters);
    const std::optional<Translator> translator = translatorOf(table);
    if (!output.allocated() || !translator)
        return 0;
    const runemill::LockedText lock(text);
    YieldCounter counter(context, callback);
    if (!maskRange(*translator, lock.bytes(), start, end, output, counter)) {
        *out = nullptr;
        return 0;
    }
    *out = output.release();
    return 1;
}

RmBool utf8_MaskStringInPlace(RmHandle text, int32_t start, int32_t end, const int32_t* from,
                              const int32_t* to, int32_t count, int32_t* done, intptr_t context,
                              RmYieldCallback callback) {
    const TranslationTable table{from, to, count};
    if (!done || !text || start < 0 || end <= start || end > runemill::blockSize(text) ||
        !table.active())
        return 0;
    *done = start;
    const std::optional<Translator> translator = translatorOf(table);
    if (!translator)
        return 0;
    uint8_t* bytes = static_cast<uint8_t*>(LockBlock(text));
    YieldCounter counter(context, callback);
    bool stopped = false;
    const bool keeps = translator->keepsLengthsIn(bytes, start, end, counter, stopped);
    if (keeps && !stopped)
        *done = InPlaceTranslation(*translator, bytes, start, end).run(counter);
    UnlockBlock(text);
    return keeps;
}

RmBool utf8_MaskStringSelection(RmHandle text, const int32_t* list, int32_t values,
                                const int32_t* from, const int32_t* to, int32_t count,
                                RmHandle* out, intptr_t context, RmYieldCallback callback) {
    const TranslationTable table{from, to, count};
    const int32_t size = runemill::blockSize(text);
    if (size < 1 || !out || !table.active() || values < 0 || (values > 0 && !list) ||
        !runemill::pairsOrderedWithin(list, values, 0, size))
        return 0;
    OutputText output(size);
    const std::optional<Translator> translator = translatorOf(table);
    if (!output.allocated() || !translator)
        return 0;
    const runemill::LockedText lock(text);
    const uint8_t* bytes = lock.bytes();
    YieldCounter counter(context, callback);
    int32_t src = 0;
    bool ok = true;
    // The callback's answer is heard between selections: a selection begun is finished.
    for (int32_t i = 0; ok && i < values && !counter.stopped(); i += 2) {
        const int32_t taken = i + 2;
        ok = output.appendCopy(bytes + src, list[i] - src);
        src = list[i];
        ok = ok && translator->translateRange(
                       bytes, src, list[i + 1], output, counter, [taken](int32_t) { return taken; },
                       false);
    }
    if (!ok || !output.appendCopy(bytes + src, size - src)) {
        *out = nullptr;
        return 0;
    }
    *out = output.release();
    return 1;
}
