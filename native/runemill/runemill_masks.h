/* Translation tables (two parallel arrays of packed characters, sorted by from with
 * utf8_SortMask) and character sets; rewriting a range or the selected ranges of a text
 * through a table into a new block. */
#pragma once

#include "runemill_types.h"

RUNEMILL_API void utf8_SortMask(int32_t* from, int32_t* to, int32_t first, int32_t last);
RUNEMILL_API int32_t utf8_MaskChar(int32_t value, const int32_t* from, const int32_t* to,
                                   int32_t count, RmBool sorted);
RUNEMILL_API RmBool utf8_MatchChar(const int32_t* set, int32_t count, int32_t value, RmBool inSet);
RUNEMILL_API RmBool utf8_InList(int32_t value, const int32_t* array, int32_t count);

/* On true *out holds a new block with [start, end) of text translated; reserved is not read. */
RUNEMILL_API RmBool utf8_MaskString(RmHandle text, int32_t start, int32_t end, const int32_t* from,
                                    const int32_t* to, int32_t count, RmHandle* out,
                                    int32_t* reserved, intptr_t context, RmYieldCallback callback);
/* Translates [start, end) of text where it stands when every character there becomes one of its
 * own length; on true *done is where the translation ended (end, or where the callback asked to
 * stop). False, with the text untouched, when a character's image has another length or the
 * arguments are bad. */
RUNEMILL_API RmBool utf8_MaskStringInPlace(RmHandle text, int32_t start, int32_t end,
                                           const int32_t* from, const int32_t* to, int32_t count,
                                           int32_t* done, intptr_t context,
                                           RmYieldCallback callback);
/* On true *out holds a new block with a copy of text whose selected ranges are translated;
 * the callback's position is the number of list values taken. */
RUNEMILL_API RmBool utf8_MaskStringSelection(RmHandle text, const int32_t* list, int32_t values,
                                             const int32_t* from, const int32_t* to, int32_t count,
                                             RmHandle* out, intptr_t context,
                                             RmYieldCallback callback);
