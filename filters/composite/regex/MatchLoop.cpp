/*
 * Steps a PCRE search through a subject: next() searches from where the last call left off, clamps
 * the match to lie after the previous one and picks the next start, with stepOver() forcing
 * progress past empty matches.
 */
#include "MatchLoop.h"

#include "Utf8Step.h"

#include <algorithm>

namespace regex {

MatchLoop::MatchLoop(const pcre* code, const pcre_extra* extra, const char* subject, int32_t length,
                     int32_t start, int options, int* ovector, int32_t ovecsize)
    : code_(code), extra_(extra), subject_(subject), length_(length), options_(options),
      ovector_(ovector), ovecsize_(ovecsize), next_(start), matchStart_(start), matchEnd_(start),
      done_(start > length) {}

int MatchLoop::next() {
    if (done_)
        return PCRE_ERROR_NOMATCH;
    const int32_t searchStart = next_;
    const int rc =
        pcre_exec(code_, extra_, subject_, length_, searchStart, options_, ovector_, ovecsize_);
    if (rc == PCRE_ERROR_NOMATCH) {
        next_ = length_;
        done_ = true;
    }
    // Any other error leaves next_ and done_ alone, so calling again repeats the same search.
    if (rc < 0)
        return rc;
    ovector_[0] = characterBoundary(subject_, length_, ovector_[0]);
    ovector_[1] = characterBoundary(subject_, length_, ovector_[1]);
    matchStart_ = std::max(ovector_[0], matchEnd_);
    matchEnd_ = std::max(ovector_[1], matchStart_);
    next_ = matchEnd_ > matchStart_ ? matchEnd_ : stepOver(matchEnd_);
    // A match clamped to end no further than searchStart would otherwise start the same search
    // again.
    if (next_ <= searchStart)
        next_ = stepOver(searchStart);
    // The search at the end of the range is the last one; it may still find an empty match there.
    done_ = searchStart >= length_ || (matchStart_ == matchEnd_ && matchEnd_ >= length_);
    return rc;
}

int32_t MatchLoop::stepOver(int32_t offset) const {
    if (offset >= length_)
        return length_;
    const auto* bytes = reinterpret_cast<const uint8_t*>(subject_);
    // In "a\r\nb" an empty match at 1 moves on to 3, past the whole line break.
    if (bytes[offset] == '\r' && offset + 1 < length_ && bytes[offset + 1] == '\n')
        return offset + 2;
    return std::min(length_, offset + runemill::leadLength(bytes[offset]));
}

} // namespace regex
