// Successive matches of one pattern in a range, left to right and without overlap: the one loop
// behind every search. The first search runs even on an empty range; later ones run up to and
// including a search at the end, so an empty match there is found. The subject must be valid UTF-8
// when the options hold PCRE_NO_UTF8_CHECK. Invariant: every search starts further on than the
// one before, so the loop always ends; an empty match moves the next search on by one character,
// and CR LF counts as one so that no search starts inside a line break. The match range it
// reports is clamped to lie after the previous match (\K can put PCRE's start before it).
// \C matches a single byte even in UTF-8 mode, so for a pattern that may hold it the offsets of
// the match and its groups in ovector are moved on to the next character boundary: no match or
// group splits a character, and no search starts inside one. Other patterns match whole
// characters of valid UTF-8 only.
#pragma once

#include <pcre.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace regex {

// Whether a pattern's matches and groups may end inside a character: only \C makes them, and its
// source then spells it (conservatively: an escaped backslash before a C counts too).
inline bool matchesSingleBytes(std::string_view pattern) {
    return pattern.find("\\C") != std::string_view::npos;
}

// How many characters before a search's start a search of a compiled pattern may read, counted
// conservatively. PCRE knows its longest lookbehind (\b, \B and \A count as one), but not
// lookbehinds nested in one another, which reach back by their sum: each lookbehind of the source
// counts as the longest. ^ in multiline mode, and a pattern that starts with .* (PCRE then
// looks for line starts), test the character before, as \b does, also at a lookbehind's far
// end: one character more.
inline int32_t lookbehindOf(const pcre* code, std::string_view pattern) {
    int longest = 0;
    int firstCharacter = 0;
    pcre_fullinfo(code, nullptr, PCRE_INFO_MAXLOOKBEHIND, &longest);
    pcre_fullinfo(code, nullptr, PCRE_INFO_FIRSTCHARACTERFLAGS, &firstCharacter);
    int32_t lookbehinds = 0;
    for (const std::string_view opening : {"(?<=", "(?<!"})
        for (size_t at = pattern.find(opening); at != std::string_view::npos;
             at = pattern.find(opening, at + 1))
            ++lookbehinds;
    // Flag 2: the pattern matches only at line starts (it begins with ^ or .*).
    constexpr int kStartsLines = 2;
    const bool testsLineStart =
        pattern.find('^') != std::string_view::npos || firstCharacter == kStartsLines;
    return longest * std::max(lookbehinds, 1) + (longest > 0 || testsLineStart ? 1 : 0);
}

// Whether every match of a pattern is the empty one at the subject's end, so that searching may
// begin there: lookbehind assertions (any number, none too) and then \z, nothing else. Attempts
// at earlier starts all fail at \z and leave nothing behind, since lookbehinds have a fixed
// length and PCRE lets them look before the search's start. Read conservatively: a pattern that
// holds anything an attempt could carry over, or that reads otherwise than it looks (verbs,
// callouts, \G, lookaheads, recursion, quoting, comments, control escapes, POSIX classes),
// does not count.
inline bool matchesOnlyAtEnd(std::string_view pattern) {
    constexpr std::string_view kEnd = "\\z";
    if (!pattern.ends_with(kEnd))
        return false;
    for (const std::string_view refused : {"(*", "\\G", "\\Q", "\\c", "#", "[:"})
        if (pattern.find(refused) != std::string_view::npos)
            return false;
    const size_t end = pattern.size() - kEnd.size();
    size_t at = 0;
    while (at < end) {
        const std::string_view rest = pattern.substr(at, end - at);
        if (!rest.starts_with("(?<=") && !rest.starts_with("(?<!"))
            return false;
        // The assertion runs to the parenthesis that closes it; inside it only groups,
        // non-capturing groups and further lookbehinds may open.
        int depth = 0;
        bool inClass = false;
        size_t i = 0;
        for (; i < rest.size(); ++i) {
            const char c = rest[i];
            if (c == '\\') {
                ++i;
            } else if (inClass) {
                inClass = c != ']';
            } else if (c == '[') {
                inClass = true;
                // A ] first in the class, after a ^ or not, is one of its characters.
                const std::string_view after = rest.substr(i + 1);
                if (after.starts_with("^]"))
                    i += 2;
                else if (after.starts_with("]"))
                    ++i;
            } else if (c == '(') {
                const std::string_view group = rest.substr(i);
                if (group.starts_with("(?") && !group.starts_with("(?:") &&
                    !group.starts_with("(?<=") && !group.starts_with("(?<!"))
                    return false;
                ++depth;
            } else if (c == ')' && --depth == 0) {
                break;
            }
        }
        if (i >= rest.size())
            return false;
        at += i + 1;
    }
    return at == end;
}

class MatchLoop {
public:
    // ovector (ovecsize ints, at least 3) receives each match's groups, as pcre_exec fills it.
    // singleBytes tells whether the pattern may match inside a character (matchesSingleBytes).
    // With a jitStack the searches run the pattern's JIT code through pcre_jit_exec, which skips
    // pcre_exec's checks of its arguments and finds the same matches: only for a pattern with JIT
    // code, a start inside the subject and options that hold PCRE_NO_UTF8_CHECK.
    MatchLoop(const pcre* code, const pcre_extra* extra, const char* subject, int32_t length,
              int32_t start, int options, int* ovector, int32_t ovecsize, bool singleBytes,
              pcre_jit_stack* jitStack = nullptr)
        : code_(code), extra_(extra), subject_(subject), length_(length), options_(options),
          ovector_(ovector), ovecsize_(ovecsize), singleBytes_(singleBytes), jitStack_(jitStack),
          next_(start), matchStart_(start), matchEnd_(start), done_(start > length) {}

    // Finds the next match and answers pcre_exec's result for it (0 or more); answers
    // PCRE_ERROR_NOMATCH once the range holds no further match, or another negative PCRE code
    // when the search failed. Inline: it runs once for every match of a replace-all.
    int next() {
        if (done_)
            return PCRE_ERROR_NOMATCH;
        const int32_t searchStart = next_;
        const int rc = jitStack_ ? pcre_jit_exec(code_, extra_, subject_, length_, searchStart,
                                                 options_, ovector_, ovecsize_, jitStack_)
                                 : pcre_exec(code_, extra_, subject_, length_, searchStart,
                                             options_, ovector_, ovecsize_);
        if (rc < 0) {
            if (rc == PCRE_ERROR_NOMATCH) {
                next_ = length_;
                done_ = true;
            }
            return rc;
        }
        if (singleBytes_)
            alignOffsets(rc);
        matchStart_ = std::max(ovector_[0], matchEnd_);
        matchEnd_ = std::max(ovector_[1], matchStart_);
        next_ = matchEnd_ > matchStart_ ? matchEnd_ : stepOver(matchEnd_);
        if (next_ <= searchStart)
            next_ = stepOver(searchStart);
        // The search at the end of the range is the last one; it may still find an empty match
        // there.
        done_ = searchStart >= length_ || (matchStart_ == matchEnd_ && matchEnd_ >= length_);
        return rc;
    }

    int32_t matchStart() const { return matchStart_; }
    int32_t matchEnd() const { return matchEnd_; }
    // Where the next search starts; the subject's length once the range is done.
    int32_t position() const { return next_; }

private:
    // Moves every offset that the search set, the groups' too, on to a character boundary.
    void alignOffsets(int rc) {
        // A result of 0 tells that the groups filled the vector's first two thirds.
        const int32_t set = 2 * (rc > 0 ? rc : ovecsize_ / 3);
        for (int32_t i = 0; i < set; ++i)
            ovector_[i] = characterBoundary(ovector_[i]);
    }

    // offset moved on to the next character boundary; an unset offset (-1) stays as it is.
    int32_t characterBoundary(int32_t offset) const {
        while (offset >= 0 && offset < length_ && (uint8_t(subject_[offset]) & 0xC0) == 0x80)
            ++offset;
        return offset;
    }

    // The length of the character that a lead byte of well-formed UTF-8 begins.
    static int32_t characterLength(uint8_t lead) {
        return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }

    int32_t stepOver(int32_t offset) const {
        if (offset >= length_)
            return length_;
        const auto* bytes = reinterpret_cast<const uint8_t*>(subject_);
        if (bytes[offset] == '\r' && offset + 1 < length_ && bytes[offset + 1] == '\n')
            return offset + 2;
        return std::min(length_, offset + characterLength(bytes[offset]));
    }

    const pcre* code_;
    const pcre_extra* extra_;
    const char* subject_;
    int32_t length_;
    int options_;
    int* ovector_;
    int32_t ovecsize_;
    bool singleBytes_;
    pcre_jit_stack* jitStack_;
    int32_t next_;
    int32_t matchStart_;
    int32_t matchEnd_;
    bool done_;
};

} // namespace regex
