/* Selection lists: blocks of Int32 (start, end) byte-offset pairs, end exclusive, ascending
 * and not overlapping (pairs may touch or be empty); the empty list is a null block or a
 * block of size 0. A key selection is a record of four Int32 values: key start, key end,
 * record start, record end. A selection bit map holds text byte b as bit b + 1, least
 * significant bit first; for a text of L bytes it has at least L / 8 + 2 bytes. Lists that
 * must be ordered and inside the text are checked, and refused with false, before any work. */
#pragma once

#include "runemill_types.h"

/* Removes the selected bytes; the text keeps its block. */
RUNEMILL_API RmBool DelSel(RmHandle* text, RmHandle list);
/* Wraps every selection in before and after; the text keeps its block and grows once. */
RUNEMILL_API RmBool InsertDualStr(RmHandle* text, RmHandle list, const uint8_t* before,
                                  int32_t beforeLength, const uint8_t* after, int32_t afterLength);
/* Concatenates the selected bytes into destination; false when a range does not fit in the
 * room left. A buffer filled exactly ends the copy with true, even when ranges remain. */
RUNEMILL_API RmBool CopySelectionsTo(const uint8_t* source, uint8_t* destination, int32_t capacity,
                                     int32_t* copied, const int32_t* pairs, int32_t pairCount,
                                     intptr_t context, RmYieldCallback callback);
/* The same over key selections, copying each record range. */
RUNEMILL_API RmBool CopySuperSelectionsTo(const uint8_t* source, uint8_t* destination,
                                          int32_t capacity, int32_t* copied, const int32_t* records,
                                          int32_t recordCount, intptr_t context,
                                          RmYieldCallback callback);
/* Turns a list into its complement inside [start, end), in its own block. */
RUNEMILL_API RmBool InvertSelections(RmHandle* list, int32_t start, int32_t end);
RUNEMILL_API RmBool SelectionToMap(uint8_t* map, int32_t length, RmHandle list);
/* *list receives a new list of the runs of set bits (null when none), *count its number of
 * Int32 values; both untouched when length is below 1. */
RUNEMILL_API RmBool MapToSelection(const uint8_t* map, int32_t length, RmHandle* list,
                                   int32_t* count);
/* *result receives a new text of the selections, each wrapped in before and after; a null
 * block when the callback stopped the work. */
RUNEMILL_API RmBool ExtractSelections(const uint8_t* text, RmHandle list, const uint8_t* before,
                                      int32_t beforeLength, const uint8_t* after,
                                      int32_t afterLength, RmHandle* result, intptr_t context,
                                      RmYieldCallback callback);
/* Sorts a list, merging overlapping and touching selections and dropping empty ones. */
RUNEMILL_API RmBool OrderSelections(RmHandle* list, int32_t length);
