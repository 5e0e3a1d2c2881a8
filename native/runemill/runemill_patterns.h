/* Text patterns: a run of text described as parts, each a class of characters repeated between
 * a minimum and a maximum. Parts match greedily and never give characters back. */
#pragma once

#include "runemill_types.h"

/* One part of a compiled pattern. The table and the record stay the caller's and unchanged for
 * the whole call. */
typedef struct PatternPartRecord {
    const int32_t* table; /* packed characters, sorted ascending as signed Int32 */
    int32_t count;        /* characters in table; a part needs at least one */
    int32_t minimum;      /* fewest characters the part must take */
    int32_t maximum;      /* most characters it may take; 0 for no limit */
    uint8_t match;        /* non-zero: characters in table; 0: characters not in table */
} PatternPartRecord;

/* A compiled pattern is an array of part addresses in pattern order with a separate count. */
typedef const PatternPartRecord* const* RmPattern;

RUNEMILL_API RmBool utf8_CompareRangePart(const PatternPartRecord* part, const uint8_t* text,
                                          int32_t offset, int32_t end, int32_t* next);
RUNEMILL_API RmBool utf8_CompareRangePattern(const uint8_t* text, int32_t offset, int32_t end,
                                             RmPattern parts, int32_t partCount, int32_t* next);
RUNEMILL_API RmBool utf8_FindPattern(const uint8_t* text, int32_t start, int32_t end,
                                     RmPattern parts, int32_t partCount, int32_t* matchStart,
                                     int32_t* matchEnd, int32_t* continueAt, intptr_t context,
                                     RmYieldCallback callback);
RUNEMILL_API RmBool utf8_FindPatternPrev(const uint8_t* text, int32_t start, int32_t end,
                                         RmPattern parts, int32_t partCount, int32_t* matchStart,
                                         int32_t* matchEnd, int32_t* continueAt, intptr_t context,
                                         RmYieldCallback callback);
RUNEMILL_API RmBool utf8_CountPatternAll(const uint8_t* text, int32_t start, int32_t end,
                                         RmPattern parts, int32_t partCount, int32_t* count,
                                         int32_t* stop, intptr_t context, RmYieldCallback callback);
RUNEMILL_API RmBool utf8_FindPatternAll(const uint8_t* text, int32_t start, int32_t end,
                                        RmPattern parts, int32_t partCount, RmHandle* list,
                                        int32_t* values, int32_t* stop, intptr_t context,
                                        RmYieldCallback callback);
/* utf8_FindPatternAll for matches that follow one another, as lines do: the list holds their
 * starts and the end of the last, count + 1 values for count matches, no list for none. The
 * search ends before the first match that does not begin where the one before ended, with follow
 * set to false; follow is true otherwise, stop then telling, as there, whether the list holds
 * every match. */
RUNEMILL_API RmBool utf8_FindPatternStarts(const uint8_t* text, int32_t start, int32_t end,
                                           RmPattern parts, int32_t partCount, RmHandle* list,
                                           int32_t* count, RmBool* follow, int32_t* stop,
                                           intptr_t context, RmYieldCallback callback);
/* utf8_FindPatternStarts for records that each hold a key, as utf8_FindKeyPatternAll finds them:
 * starts gets the records' starts and the end of the last, keys a value for each record: where
 * its key begins in it times 65,536, plus the key's length. The search ends, follow then false,
 * before a record without a key, one whose key begins 65,536 bytes or more into it or is as long,
 * and one that does not begin where the record before ended. */
RUNEMILL_API RmBool utf8_FindKeyPatternStarts(const uint8_t* text, int32_t start, int32_t end,
                                              RmPattern recordParts, int32_t recordCount,
                                              RmPattern keyParts, int32_t keyCount,
                                              RmHandle* starts, RmHandle* keys, int32_t* count,
                                              RmBool* follow, int32_t* stop, intptr_t context,
                                              RmYieldCallback callback);
/* Key selections: (key start, key end, record start, record end) for every record match that
 * holds a key match; only the first key in a record counts. */
RUNEMILL_API RmBool utf8_FindKeyPatternAll(const uint8_t* text, int32_t start, int32_t end,
                                           RmPattern recordParts, int32_t recordCount,
                                           RmPattern keyParts, int32_t keyCount, RmHandle* list,
                                           int32_t* values, int32_t* stop, intptr_t context,
                                           RmYieldCallback callback);
