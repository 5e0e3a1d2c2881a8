// Successive matches of one pattern in a range, left to right and without overlap: the one loop
// behind every search. The first search runs even on an empty range; later ones run up to and
// including a search at the end, so an empty match there is found. The subject must be valid UTF-8
// when the options hold PCRE_NO_UTF8_CHECK. Invariant: every search starts further on than the
// one before, so the loop always ends; an empty match moves the next search on by one character,
// and CR LF counts as one so that no search starts inside a line break. The match range it
// reports is clamped to lie after the previous match (\K can put PCRE's start before it).
// \C matches a single byte even in UTF-8 mode, so the match's offsets in ovector are moved on to
// the next character boundary, and whoever reads a group's offsets moves them on the same way
// (characterBoundary): no match or group splits a character, and no search starts inside one.
#pragma once

#include <pcre.h>

#include <cstdint>

namespace regex {

// offset moved on to the next character boundary of the subject's length bytes; an unset
// offset (-1) stays as it is.
inline int32_t characterBoundary(const char* subject, int32_t length, int32_t offset) {
    while (offset >= 0 && offset < length && (uint8_t(subject[offset]) & 0xC0) == 0x80)
        ++offset;
    return offset;
}

class MatchLoop {
public:
    // ovector (ovecsize ints, at least 3) receives each match's groups, as pcre_exec fills it.
    MatchLoop(const pcre* code, const pcre_extra* extra, const char* subject, int32_t length,
              int32_t start, int options, int* ovector, int32_t ovecsize);

    // Finds the next match and answers pcre_exec's result for it (0 or more); answers
    // PCRE_ERROR_NOMATCH once the range holds no further match, or another negative PCRE code
    // when the search failed.
    int next();

    int32_t matchStart() const { return matchStart_; }
    int32_t matchEnd() const { return matchEnd_; }
    // Where the next search starts; the subject's length once the range is done.
    int32_t position() const { return next_; }

private:
    int32_t stepOver(int32_t offset) const;

    const pcre* code_;
    const pcre_extra* extra_;
    const char* subject_;
    int32_t length_;
    int options_;
    int* ovector_;
    int32_t ovecsize_;
    int32_t next_;
    int32_t matchStart_;
    int32_t matchEnd_;
    bool done_;
};

} // namespace regex
