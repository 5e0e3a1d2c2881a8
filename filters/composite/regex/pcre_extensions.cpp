#include "filters/composite/regex/pcre_extensions.h"

#include "filters/composite/regex/MatchLoop.h"
#include "filters/composite/regex/MatchYields.h"
#include "runemill_blocks.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// Each search needs room for the whole match: one triple of the vector (pcre_exec uses the third
// of each triple as work space).
constexpr int32_t kSmallestOffsetVector = 3;

// A compiled pattern does not tell whether it holds \C: every match is kept off the inside of a
// character.
constexpr bool kMaySplitCharacters = true;

// PCRE's code for the vector's fault, or 0 when the vector will do.
int vectorFault(const int* ovector, int32_t ovecsize) {
    if (!ovector)
        return PCRE_ERROR_NULL;
    return ovecsize < kSmallestOffsetVector ? PCRE_ERROR_BADCOUNT : 0;
}

// Copies the list into a new block; null when memory is short.
RmHandle toBlock(const std::vector<int32_t>& list) {
    const size_t bytes = list.size() * sizeof(int32_t);
    if (bytes > size_t(INT32_MAX))
        return nullptr;
    RmHandle handle = NewBlock(int32_t(bytes));
    if (!handle)
        return nullptr;
    std::memcpy(LockBlock(handle), list.data(), bytes);
    UnlockBlock(handle);
    return handle;
}

} // namespace

extern "C" int32_t pcre_count_all(const pcre* code, const pcre_extra* extra, const char* subject,
                                  int32_t length, int32_t startOffset, int32_t options,
                                  int* ovector, int32_t ovecsize, intptr_t context,
                                  RmYieldCallback callback) {
    if (const int fault = vectorFault(ovector, ovecsize))
        return fault;
    regex::MatchLoop loop(code, extra, subject, length, startOffset, options, ovector, ovecsize,
                          kMaySplitCharacters);
    regex::MatchYields yields(context, callback);
    int32_t count = 0;
    int rc;
    while ((rc = loop.next()) >= 0) {
        ++count;
        if (!yields.step(loop.position()))
            return count;
    }
    return rc == PCRE_ERROR_NOMATCH ? count : rc;
}

extern "C" RmBool pcre_find_all(const pcre* code, const pcre_extra* extra, const char* subject,
                                int32_t length, int32_t startOffset, int32_t options, int* ovector,
                                int32_t ovecsize, RmHandle* selections, int32_t* count,
                                int32_t* position, intptr_t context, RmYieldCallback callback) {
    if (!selections || !count || !position)
        return 0;
    *count = 0;
    if (const int fault = vectorFault(ovector, ovecsize)) {
        *position = fault;
        return 0;
    }
    try {
        regex::MatchLoop loop(code, extra, subject, length, startOffset, options, ovector, ovecsize,
                              kMaySplitCharacters);
        regex::MatchYields yields(context, callback);
        std::vector<int32_t> list;
        int rc;
        while ((rc = loop.next()) >= 0) {
            list.push_back(loop.matchStart());
            list.push_back(loop.matchEnd());
            if (!yields.step(loop.position()))
                break;
        }
        if (rc < PCRE_ERROR_NOMATCH) {
            *position = rc;
            return 0;
        }
        if (!list.empty()) {
            RmHandle handle = toBlock(list);
            if (!handle) {
                *position = PCRE_ERROR_NOMEMORY;
                return 0;
            }
            *selections = handle;
            *count = int32_t(list.size());
        }
        *position = loop.position();
        return 1;
    } catch (const std::bad_alloc&) {
        *position = PCRE_ERROR_NOMEMORY;
        return 0;
    }
}
