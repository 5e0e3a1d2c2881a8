/*
 * Compiles patterns into shared, unchanging CompiledPattern objects and runs the single, counting,
 * listing and last-match searches on them. The searches begin alike: prepareSubject checks the
 * text and settles the start, matchExtra builds a record with the limits, and a local offset
 * vector takes the results, so calls share no match state. Matching then goes through
 * regex::MatchLoop or through a pcre_ function that does the whole scan. Searches that can yield
 * run under a YieldFrame, whose failure is raised before their result is read. Error codes end up
 * in throwMatchError.
 */
#include "filters/composite/regex/pcreTools.h"

#include "common/Universals.h"
#include "core/text/binding/YieldFrame.h"
#include "filters/composite/regex/MatchLoop.h"
#include "filters/composite/regex/MatchYields.h"
#include "filters/composite/regex/Utf8Check.h"
#include "filters/composite/regex/pcre_extensions.h"
#include "runemill_blocks.h"

#include <algorithm>
#include <string>

namespace pcreTools {

namespace {

// UTF-8 patterns; CR, LF and CR LF all end a line for ^, $ and dot.
constexpr int kCompileOptions = PCRE_UTF8 | PCRE_NEWLINE_ANYCRLF;
// PCRE uses the first two thirds of the vector for offset pairs and the rest as workspace, so the
// size must be a multiple of 3. 300 gives room for 100 pairs: the whole match and 99 groups.
constexpr int kOffsetVectorSize = 300;
// PCRE's own default: enough for any sane pattern, reached in well under a second by a
// catastrophic one.
constexpr unsigned long kMatchLimit = 10'000'000;
// The interpreter recurses on the C stack, about 500 bytes a level: 6000 levels stay far inside
// the 8 MiB stacks of the program's threads.
constexpr unsigned long kRecursionLimit = 6000;
// JIT code keeps its backtracking on a stack of its own, grown on demand up to this size.
constexpr int kJitStackStart = 32 * 1024;
// A search that needs more than this ends with PCRE_ERROR_JIT_STACKLIMIT, which throwMatchError
// reports like the other two limits.
constexpr int kJitStackMax = 4 * 1024 * 1024;

const char* const kTooComplex = "The pattern is too complex for this text.";

// One JIT stack per thread: a JIT search never yields, so searches on one thread never share it
// at the same time.
pcre_jit_stack* threadJitStack(void*) {
    // Ties the stack to its thread: the destructor frees it when the thread ends.
    struct Owner {
        pcre_jit_stack* stack = pcre_jit_stack_alloc(kJitStackStart, kJitStackMax);
        ~Owner() { pcre_jit_stack_free(stack); }
    };
    // Being local to the function, the owner is made on a thread's first call, so threads that
    // never ask for a stack allocate none.
    thread_local Owner owner;
    return owner.stack;
}

// A study record alone does not prove that there is JIT code, since PCRE may be unable to
// translate a pattern, so the library is asked. A null record answers false without the query.
bool hasJitCode(const pcre* code, const pcre_extra* study) {
    int jit = 0;
    return study && pcre_fullinfo(code, study, PCRE_INFO_JIT, &jit) == 0 && jit == 1;
}

} // namespace

// Takes over both pointers, which the destructor frees. Whether there is JIT code is settled once
// here, since neither pointer changes afterwards.
CompiledPattern::CompiledPattern(pcre* code, pcre_extra* study, bool singleBytes, bool onlyAtEnd,
                                 int32_t lookbehind)
    : code_(code), study_(study), singleBytes_(singleBytes), onlyAtEnd_(onlyAtEnd),
      lookbehind_(lookbehind), jit_(hasJitCode(code, study)) {}

CompiledPattern::~CompiledPattern() {
    // The record needs its own routine, which also releases the JIT code attached to it; pcre_free
    // alone would leak that code.
    pcre_free_study(study_);
    pcre_free(code_);
}

int32_t CompiledPattern::captureCount() const {
    int count = 0;
    pcre_fullinfo(code_, study_, PCRE_INFO_CAPTURECOUNT, &count);
    return count;
}

// The copy is shallow: its study data and JIT code still belong to this object, so it must neither
// be freed nor outlive the pattern. Working on a copy leaves the shared record untouched.
pcre_extra CompiledPattern::matchExtra() const {
    pcre_extra extra{};
    if (study_)
        extra = *study_;
    // PCRE reads the two limit fields only when their flags are set. They are added to the
    // existing flags, so the study data and JIT code stay in use.
    extra.flags |= PCRE_EXTRA_MATCH_LIMIT | PCRE_EXTRA_MATCH_LIMIT_RECURSION;
    extra.match_limit = kMatchLimit;
    extra.match_limit_recursion = kRecursionLimit;
    return extra;
}

pcre_jit_stack* CompiledPattern::jitStack() const {
    return jit_ ? threadJitStack(nullptr) : nullptr;
}

bool pcreCompilePattern(const std::string& pattern, bool study,
                        std::shared_ptr<const CompiledPattern>& compiled, int32_t& errorCode,
                        std::string& errorMessage, int32_t& errorOffset) {
    const char* error = nullptr;
    int code = 0;
    int offset = 0;
    pcre* re = pcre_compile2(pattern.c_str(), kCompileOptions, &code, &error, &offset, nullptr);
    if (!re) {
        errorCode = code;
        errorMessage = error ? error : "";
        errorOffset = offset;
        return false;
    }
    pcre_extra* extra = nullptr;
    if (study) {
        // A null result from pcre_study can simply mean that there was nothing to record; only the
        // error text marks a failure. It is therefore cleared before the call and tested instead
        // of the result.
        error = nullptr;
        extra = pcre_study(re, PCRE_STUDY_JIT_COMPILE, &error);
        if (error) {
            pcre_free(re);
            // A study failure has no place in the pattern, so errorOffset keeps the caller's
            // value.
            errorCode = -1;
            errorMessage = error;
            return false;
        }
        // The callback is registered rather than a fixed stack, because threads may share the
        // pattern and each search needs the stack of the thread it runs on.
        if (extra)
            pcre_assign_jit_stack(extra, threadJitStack, nullptr);
    }
    // The output is assigned last, after every step that can answer false, so a caller's earlier
    // pattern survives a failure. From here on the new object owns both the code and the study
    // record.
    compiled = std::shared_ptr<const CompiledPattern>(new CompiledPattern(
        re, extra, regex::matchesSingleBytes(pattern.c_str()),
        regex::matchesOnlyAtEnd(pattern.c_str()), regex::lookbehindOf(re, pattern.c_str())));
    return true;
}

void pcreSavePattern(const CompiledPattern& compiled, std::string& codeBytes,
                     std::string& extraBytes) {
    size_t size = 0;
    if (pcre_fullinfo(compiled.code(), nullptr, PCRE_INFO_SIZE, &size) == 0 && size > 0)
        codeBytes.assign(reinterpret_cast<const char*>(compiled.code()), size);
    const pcre_extra* study = compiled.study();
    // A record may exist for JIT code alone, without study data; then there are no bytes to copy.
    if (!study || !(study->flags & PCRE_EXTRA_STUDY_DATA) || !study->study_data)
        return;
    size = 0;
    if (pcre_fullinfo(compiled.code(), study, PCRE_INFO_STUDYSIZE, &size) == 0 && size > 0)
        extraBytes.assign(static_cast<const char*>(study->study_data), size);
}

// The calls need no break after them because ThrowError does not return; otherwise a limit error
// would run on into the general message.
void throwMatchError(int rc) {
    switch (rc) {
    case PCRE_ERROR_MATCHLIMIT:
    case PCRE_ERROR_RECURSIONLIMIT:
    case PCRE_ERROR_JIT_STACKLIMIT:
        Universals::ThrowError(kTooComplex);
    default:
        Universals::ThrowError("The regular expression search failed (PCRE error " +
                               std::to_string(rc) + ").");
    }
}

// A finish of -5 becomes 0, and one of 20 on a 12-byte text becomes 12.
Subject::Subject(std::string_view text, int32_t finish, uint64_t generation)
    : text(text), finish(std::clamp<int32_t>(finish, 0, int32_t(text.size()))),
      generation(generation) {}

int32_t prepareSubject(const Subject& subject, int32_t start, const CompiledPattern& compiled) {
    const int32_t size = subject.finish;
    // The check covers everything from byte 0, not just from start, because lookbehind can read
    // before start and the searches turn off PCRE's own check.
    const int32_t invalid = regex::firstInvalidUtf8(subject.text, size, subject.generation);
    if (invalid >= 0)
        Universals::ThrowError("The text is not valid UTF-8 at byte offset " +
                               std::to_string(invalid) + ".");
    if (compiled.matchesOnlyAtEnd())
        return size;
    start = std::clamp(start, 0, size);
    // Bytes of the form 10xxxxxx continue a character. In "aéb" a start of 2 is inside the é and
    // moves to 3. Without this PCRE would begin within a character, which it must not do when its
    // UTF-8 check is off.
    while (start > 0 && start < size && (uint8_t(subject.text[size_t(start)]) & 0xC0) == 0x80)
        ++start;
    return start;
}

int32_t pcreExecuteNoSub(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                         int32_t& matchStart, int32_t& matchEnd) {
    start = prepareSubject(subject, start, compiled);
    const pcre_extra extra = compiled.matchExtra();
    int ovector[kOffsetVectorSize];
    regex::MatchLoop loop(compiled.code(), &extra, subject.text.data(), subject.finish, start,
                          PCRE_NO_UTF8_CHECK, ovector, kOffsetVectorSize,
                          compiled.matchesSingleBytes(), compiled.jitStack());
    const int rc = loop.next();
    // No match is a negative code as well, so it has to be sorted out before the general error
    // test.
    if (rc == PCRE_ERROR_NOMATCH)
        return -1;
    if (rc < 0)
        throwMatchError(rc);
    matchStart = loop.matchStart();
    matchEnd = loop.matchEnd();
    // An empty match at the start of the text returns 0, so callers must test for -1 and not for
    // zero.
    return matchEnd;
}

int32_t pcreExecuteCount(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                         iYieldCallback& yieldObject) {
    start = prepareSubject(subject, start, compiled);
    const pcre_extra extra = compiled.matchExtra();
    int ovector[kOffsetVectorSize];
    Runemill::YieldFrame frame(yieldObject);
    const int32_t count = pcre_count_all(compiled.code(), &extra, subject.text.data(),
                                         subject.finish, start, PCRE_NO_UTF8_CHECK, ovector,
                                         kOffsetVectorSize, frame.context(), frame.callback());
    // Comes before the count is read, so that a failure raised while yielding is not hidden behind
    // a partial count.
    frame.rethrowFailure();
    if (count < 0)
        throwMatchError(count);
    return count;
}

int32_t pcreFindAll(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                    Runemill::NewHandle& selections, int32_t& count, iYieldCallback& yieldObject) {
    start = prepareSubject(subject, start, compiled);
    const pcre_extra extra = compiled.matchExtra();
    int ovector[kOffsetVectorSize];
    Runemill::YieldFrame frame(yieldObject);
    int32_t position = 0;
    const bool ok =
        pcre_find_all(compiled.code(), &extra, subject.text.data(), subject.finish, start,
                      PCRE_NO_UTF8_CHECK, ovector, kOffsetVectorSize, selections.out(), &count,
                      &position, frame.context(), frame.callback());
    frame.rethrowFailure();
    // When the call fails, position holds PCRE's error code instead of an offset.
    if (!ok)
        throwMatchError(position);
    return position;
}

// Goes through every match from start and remembers the latest, so its cost grows with the number
// of matches and not with the distance from the end.
bool pcreFindLast(const Subject& subject, int32_t start, const CompiledPattern& compiled,
                  int32_t& matchStart, int32_t& matchEnd, iYieldCallback& yieldObject) {
    start = prepareSubject(subject, start, compiled);
    const pcre_extra extra = compiled.matchExtra();
    int ovector[kOffsetVectorSize];
    regex::MatchLoop loop(compiled.code(), &extra, subject.text.data(), subject.finish, start,
                          PCRE_NO_UTF8_CHECK, ovector, kOffsetVectorSize,
                          compiled.matchesSingleBytes(), compiled.jitStack());
    Runemill::YieldFrame frame(yieldObject);
    regex::MatchYields yields(frame.context(), frame.callback());
    bool found = false;
    // Kept apart from the outputs, which are written only once the scan has ended normally.
    int32_t lastStart = 0;
    int32_t lastEnd = 0;
    int rc;
    while ((rc = loop.next()) >= 0) {
        found = true;
        lastStart = loop.matchStart();
        lastEnd = loop.matchEnd();
        if (!yields.step(loop.position()))
            break;
    }
    frame.rethrowFailure();
    // After a stop the latest match need not be the last one, so it is dropped even if found is
    // true.
    if (yields.stopped())
        return false;
    // A scan that ran to its end leaves PCRE_ERROR_NOMATCH, which is -1; real errors are lower.
    if (rc < PCRE_ERROR_NOMATCH)
        throwMatchError(rc);
    if (found) {
        matchStart = lastStart;
        matchEnd = lastEnd;
    }
    return found;
}

} // namespace pcreTools
