// Translation exports: sorting a table, looking characters up, set tests, and rewriting text
// through a table into a new block. A character the table does not change is copied as its
// own bytes, and a stray continuation byte is copied as it stands, so rewriting never loses
// a byte of malformed text.
#include "Translation.h"
#include "Block.h"
#include "SelectionList.h"
#include "Utf8Step.h"
#include "YieldCounter.h"
#include "runemill_masks.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// Translates character by character, with the 1-byte characters looked up in advance.
class Translator {
public:
    explicit Translator(const TranslationTable& table) : table_(table) {
        uint8_t bytes[4];
        for (int32_t b = 0; b < 0x80; ++b) {
            ascii_[b].length = runemill::writePacked(bytes, runemill::maskChar(b, table));
            std::memcpy(&ascii_[b].bytes, bytes, 4);
        }
    }

    // Translates the characters of [p, end) into out, one step each on counter with
    // position(p) after the character; a stop ends the range only when stopInside is set.
    // False when a character runs past end or out cannot grow; p is where the work ended.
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
            int32_t n = 0;
            while (n < chunk && source && source < text + end) {
                source = translateOne(source, text + end, w);
                ++n;
            }
            out.advanceTo(w);
            if (!source)
                return false;
            p = int32_t(source - text);
            if (!counter.steps(n, position(p)) && stopInside)
                break;
        }
        return true;
    }

private:
    // Writes the translation of the character at source (at most 4 bytes) and answers the
    // address after it; null when the character runs past end.
    const uint8_t* translateOne(const uint8_t* source, const uint8_t* end, uint8_t*& w) const {
        const uint8_t lead = *source;
        if (lead < 0x80) {
            std::memcpy(w, &ascii_[lead].bytes, 4);
            w += ascii_[lead].length;
            return source + 1;
        }
        if (runemill::isContinuation(lead)) {
            *w++ = lead;
            return source + 1;
        }
        const int32_t length = runemill::leadLength(lead);
        if (length > end - source)
            return nullptr;
        const int32_t value = runemill::packChar(source, length);
        const int32_t translated = runemill::maskChar(value, table_);
        if (translated == value) {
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

    TranslationTable table_;
    Ascii ascii_[0x80];
};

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
    OutputText output(end - start);
    if (!output.allocated())
        return 0;
    const runemill::LockedText lock(text);
    YieldCounter counter(context, callback);
    int32_t p = start;
    if (!Translator(table).translateRange(
            lock.bytes(), p, end, output, counter, [](int32_t at) { return at; }, true) ||
        !output.appendCopy(lock.bytes() + p, end - p)) {
        *out = nullptr;
        return 0;
    }
    *out = output.release();
    return 1;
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
    if (!output.allocated())
        return 0;
    const runemill::LockedText lock(text);
    const uint8_t* bytes = lock.bytes();
    const Translator translator(table);
    YieldCounter counter(context, callback);
    int32_t src = 0;
    bool ok = true;
    // The callback's answer is heard between selections: a selection begun is finished.
    for (int32_t i = 0; ok && i < values && !counter.stopped(); i += 2) {
        const int32_t taken = i + 2;
        ok = output.appendCopy(bytes + src, list[i] - src);
        src = list[i];
        ok = ok && translator.translateRange(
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
