// The program's binding to PCRE: compiling and studying a pattern, its saved byte form, and the
// searches that the regular-expression filter runs on a text. Patterns are compiled for UTF-8
// with CR, LF and CR LF as line breaks, and studied with PCRE's JIT where it is available.
// Every search entry validates the text (once per state of a text buffer), then matches with
// PCRE_NO_UTF8_CHECK under a match limit and a recursion limit; reaching a limit, invalid UTF-8 and
// any other PCRE failure raise a RuntimeException, so a search never hangs and never reports a
// failure as "no match".
#pragma once

#include "core/text/binding/LibraryCall.h"

#include "core/interfaces/iYieldCallback.h"

#include <pcre.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pcreTools {

// A compiled pattern and its study record, freed with the library's own routines. It never
// changes once made, so filters and their clones may share one.
class CompiledPattern {
public:
    // singleBytes: whether the pattern may match inside a character (regex::matchesSingleBytes);
    // onlyAtEnd: whether it matches only at the subject's end (regex::matchesOnlyAtEnd);
    // lookbehind: how many characters before a search's start it may read (regex::lookbehindOf).
    CompiledPattern(pcre* code, pcre_extra* study, bool singleBytes, bool onlyAtEnd,
                    int32_t lookbehind);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    const pcre* code() const { return code_; }
    // The study record, or null when studying found nothing to record.
    const pcre_extra* study() const { return study_; }
    int32_t captureCount() const;
    bool matchesSingleBytes() const { return singleBytes_; }
    bool matchesOnlyAtEnd() const { return onlyAtEnd_; }
    // The most characters before a search's start that the search may read.
    int32_t lookbehind() const { return lookbehind_; }
    // The record for one search: the study data and JIT code with the match limits set.
    pcre_extra matchExtra() const;
    // This thread's stack for running the pattern's JIT code directly (regex::MatchLoop), or null
    // when the pattern has no JIT code.
    pcre_jit_stack* jitStack() const;

private:
    pcre* code_;
    pcre_extra* study_;
    bool singleBytes_;
    bool onlyAtEnd_;
    int32_t lookbehind_;
    bool jit_;
};

// Compiles the pattern (cut at a NUL) and, when study is true, studies it. On failure answers
// false with PCRE's error code, message and offset (a failed study gives code -1) and leaves
// compiled as it was.
[[nodiscard]] bool pcreCompilePattern(const std::string& pattern, bool study,
                                      std::shared_ptr<const CompiledPattern>& compiled,
                                      int32_t& errorCode, std::string& errorMessage,
                                      int32_t& errorOffset);

// The saved form: the compiled pattern's bytes and the study data's bytes, each as many as
// pcre_fullinfo reports; a string whose size is not positive is left as it was.
void pcreSavePattern(const CompiledPattern& compiled, std::string& codeBytes,
                     std::string& extraBytes);

// Raises the error for a negative pcre_exec result other than PCRE_ERROR_NOMATCH.
[[noreturn]] void throwMatchError(int rc);

// The text a search runs on: [0, finish) of a whole text, so that lookbehind sees the text
// before the range's start and $ matches at its end. generation names the state of the text's
// bytes (a text buffer's write generation, 0 for none): the UTF-8 check of a state that did not
// change is not done again.
struct Subject {
    // finish is kept inside the text.
    Subject(std::string_view text, int32_t finish, uint64_t generation = 0);
    // The whole of text, in no named state.
    explicit Subject(std::string_view text) : Subject(text, int32_t(text.size())) {}

    std::string_view text;
    int32_t finish;
    uint64_t generation;
};

// Checks that the searched bytes are valid UTF-8 and answers where the pattern's first search
// starts: start kept inside them and moved on to the next character boundary when it lies
// inside a character; the subject's end for a pattern that matches only there.
int32_t prepareSubject(const Subject& subject, int32_t start, const CompiledPattern& compiled);

// One search from start; answers the match's end with its range in the two outputs, or -1 when
// nothing matches (outputs untouched).
int32_t pcreExecuteNoSub(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                         int32_t& matchStart, int32_t& matchEnd);

// The number of matches from start on (the count so far when the yield object says stop).
int32_t pcreExecuteCount(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                         iYieldCallback& yieldObject);

// Lists the matches from start on as a selection list of Int32 (start, end) pairs; count is the
// number of Int32 values, and selections receives the list only when it is above 0. Answers
// the offset where the search ended (before the end after a stop).
int32_t pcreFindAll(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                    Runemill::NewHandle& selections, int32_t& count, iYieldCallback& yieldObject);

// The last match of the forward scan from start on; false when there is none or the yield
// object said stop.
[[nodiscard]] bool pcreFindLast(const Subject& subject, int32_t start,
                                const CompiledPattern& compiled, int32_t& matchStart,
                                int32_t& matchEnd, iYieldCallback& yieldObject);

} // namespace pcreTools
