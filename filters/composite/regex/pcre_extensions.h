/* The regular-expression library's extension functions: every match of a pattern in a range,
 * counted or listed. Matches are found left to right without overlap; after an empty match the
 * next search starts one character further on (CR LF counts as one character). After the first
 * search, searches run while the next start lies before the subject's end, so an empty match at
 * the very end is found only by a search that started before it. Every YieldMax matches the
 * callback gets the offset reached; an answer other than 1 stops the search, which then keeps what
 * it found so far. */
#pragma once

#include "runemill_types.h"

#include <pcre.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Answers the number of matches in [startOffset, length) of subject, or a negative PCRE error
 * code when a search fails (a match or recursion limit, for example). The offset vector must hold
 * at least one triple: without one the answer is PCRE_ERROR_NULL (no vector) or
 * PCRE_ERROR_BADCOUNT (a shorter one), and nothing is searched. */
int32_t pcre_count_all(const pcre* code, const pcre_extra* extra, const char* subject,
                       int32_t length, int32_t startOffset, int32_t options, int* ovector,
                       int32_t ovecsize, intptr_t context, RmYieldCallback callback);

/* Lists the matches in [startOffset, length) of subject. On success answers 1; *count is the
 * number of Int32 values in the list (two per match, start and end); when it is above 0,
 * *selections is a new block of those values in text order, owned by the caller (otherwise it is
 * left as it was); *position is where the search ended (length, or earlier after a stop). On
 * failure answers 0, makes no list, sets *count to 0 and *position to the negative PCRE error
 * code (PCRE_ERROR_NOMEMORY when the list cannot grow; for the vector as pcre_count_all says).
 * Null output pointers answer 0 and nothing is written. */
RmBool pcre_find_all(const pcre* code, const pcre_extra* extra, const char* subject, int32_t length,
                     int32_t startOffset, int32_t options, int* ovector, int32_t ovecsize,
                     RmHandle* selections, int32_t* count, int32_t* position, intptr_t context,
                     RmYieldCallback callback);

#ifdef __cplusplus
}
#endif
