// The new text of a replace-all written into the old text's own bytes, behind the search that
// reads them. The new text so far is what was written, [0, written), then the waiting bytes;
// the old text from read on is untouched. Invariants, kept after every match: the new text so
// far is never longer than the old text consumed (written + waiting <= read), so the text never
// needs to grow; nothing is written at or past the earliest byte the next search may read (its
// start less the pattern's lookbehind in bytes), except bytes written over themselves; a
// replacement is read out of the old text before any of it is written. Bytes that may not be
// written yet wait, and so do the short gaps and replacements of most matches, copied there
// whole and written in runs of kRunBytes: a store into the text just behind the search, which
// reads on right after it, costs more than the copy. At any moment close() turns the bytes into
// a whole text: the new text so far followed by the old text's unconsumed rest.
#pragma once

#include "filters/composite/regex/BlockBuilder.h"
#include "filters/composite/regex/WaitingBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace regex {

class InPlaceWriter {
public:
    // text: the old text's size bytes, writable while the writer lives; lookbehind: how many
    // bytes before a search's start the search may read; copiesRoom: the room that one match's
    // short copies take (ShortCopies).
    InPlaceWriter(char* text, int32_t size, int32_t lookbehind, int32_t copiesRoom);

    // Whether the new text stays no longer than the old one consumed when the old text up to
    // matchStart and then the match's replacement of length bytes are added, the match ending
    // at matchEnd.
    bool fits(int32_t matchStart, int32_t matchEnd, int32_t length) const {
        return int64_t(written_) + waiting_.size() + (matchStart - read_) + length <= matchEnd;
    }
    // Where the old text not yet added begins.
    int32_t consumed() const { return read_; }

    // Where the short copies of a match's gap (the old text from consumed() to the match) and
    // replacement go, after the waiting bytes; keep() adds them.
    char* copiesStart() { return waiting_.back(); }
    // Whether the new text stays no longer than the old one consumed with the copies up to end,
    // for a match that ends at matchEnd.
    bool copiesFit(const char* end, int32_t matchEnd) const {
        return written_ + (end - waiting_.front()) <= matchEnd;
    }
    // Adds the copies up to end of a match that fits and ends at matchEnd; the next search
    // starts at nextSearch. Inline, as it runs for most matches.
    void keep(const char* end, int32_t matchEnd, int32_t nextSearch) {
        waiting_.keepTo(end);
        read_ = matchEnd;
        if (waiting_.pastMark())
            writeRun(nextSearch);
    }

    // Adds the old text up to matchStart and the replacement of a match that fits and ends at
    // matchEnd; the next search starts at nextSearch. Inline, as it runs for every match whose
    // copies do not serve.
    void add(int32_t matchStart, int32_t matchEnd, std::string_view replacement,
             int32_t nextSearch) {
        const int32_t writable = nextSearch - lookbehind_;
        if (!waiting_.empty())
            written_ += waiting_.take(text_ + written_, writable - written_);
        // Nothing waits when the new text is as long as the old one consumed (written + waiting
        // <= read): the old text up to the match is in its place already.
        if (written_ == read_)
            written_ = matchStart;
        else
            put(text_ + read_, matchStart - read_, writable);
        put(replacement.data(), int32_t(replacement.size()), writable);
        read_ = matchEnd;
        if (waiting_.pastMark())
            waiting_.settle();
    }

    // Writes the waiting bytes and moves the old text's rest behind them; answers the size of
    // the whole text they make (the same again when called again).
    int32_t close();
    // The new text so far, for a new text built from here on.
    void handOver(BlockBuilder& built) const;

private:
    // The waiting bytes that make a run written at once, beside those that must wait for the
    // search to pass.
    static constexpr int32_t kRunBytes = 4096;

    // Writes the waiting bytes that the search no longer reads, and settles the rest.
    void writeRun(int32_t nextSearch) {
        written_ += waiting_.take(text_ + written_, nextSearch - lookbehind_ - written_);
        waiting_.settle();
    }

    // Writes the bytes after the new text so far, as far as writable allows; the rest waits.
    void put(const char* bytes, int32_t count, int32_t writable) {
        if (waiting_.empty()) {
            const int32_t now = std::clamp(writable - written_, 0, count);
            // The old text's bytes move down (written <= read), onto themselves in part.
            if (now > 0)
                BlockBuilder::moveBytes(text_ + written_, bytes, now);
            written_ += now;
            bytes += now;
            count -= now;
        }
        waiting_.add(bytes, count);
    }

    char* text_;
    int32_t size_;
    int32_t lookbehind_;
    int32_t written_ = 0;
    int32_t read_ = 0;
    WaitingBytes waiting_;
};

} // namespace regex
