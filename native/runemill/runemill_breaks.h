/* Break search and wrap points: widening a selection to the characters of two break sets, and
 * the offsets at which line breaks wrap a range, after every n characters (hard wrap) or
 * after the last space within every n bytes (word wrap), listed or with a break inserted at
 * each. */
#pragma once

#include "runemill_types.h"

/* Widens [*selStart, *selEnd) within [start, end). Each side with a set moves over the
 * characters of its set (mode 1) or up to the first one of it (any other mode); a side
 * without a set (count below 1) stays. found becomes 0 when a side ran into the range limit.
 * False, with found 0, for bad arguments or a callback answer of 0; the callback gets the
 * range start. */
RUNEMILL_API RmBool utf8_FindBreaks(const uint8_t* text, int32_t start, int32_t end,
                                    const int32_t* leftSet, int32_t leftCount, RmBool leftMode,
                                    const int32_t* rightSet, int32_t rightCount, RmBool rightMode,
                                    int32_t* selStart, int32_t* selEnd, RmBool* found,
                                    intptr_t context, RmYieldCallback callback);

/* Wrap points of [start, end) of a text block as a new list of empty ranges (p, p), owned by
 * the caller, with its number of Int32 values. A range shorter than a line gives an empty
 * list (a block of size 0). A cancel ends early with true and the points found so far.
 * False, with no list, for bad arguments or short memory. */
RUNEMILL_API RmBool utf8_ComputeBreaks(RmHandle text, int32_t start, int32_t end,
                                       int32_t charsPerLine, RmHandle* list, int32_t* values,
                                       intptr_t context, RmYieldCallback callback);
RUNEMILL_API RmBool utf8_ComputeSpaceBreaks(RmHandle text, int32_t start, int32_t end,
                                            int32_t bytesPerLine, RmHandle* list, int32_t* values,
                                            intptr_t context, RmYieldCallback callback);

/* Inserts insert (insertLength bytes, taken as they are) at every point that utf8_ComputeBreaks
 * or utf8_ComputeSpaceBreaks finds in [start, end) of an unlocked text block, in place: the
 * handle stays. *newEnd receives end moved by the bytes inserted. A cancel ends early with true
 * and the breaks of the points found so far. False, with the text unchanged, for bad arguments,
 * short memory or a locked block that would grow. */
RUNEMILL_API RmBool utf8_InsertBreaks(RmHandle text, int32_t start, int32_t end,
                                      int32_t charsPerLine, const uint8_t* insert,
                                      int32_t insertLength, int32_t* newEnd, intptr_t context,
                                      RmYieldCallback callback);
RUNEMILL_API RmBool utf8_InsertSpaceBreaks(RmHandle text, int32_t start, int32_t end,
                                           int32_t bytesPerLine, const uint8_t* insert,
                                           int32_t insertLength, int32_t* newEnd, intptr_t context,
                                           RmYieldCallback callback);
