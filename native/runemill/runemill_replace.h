/* Range replacement: every range of a selection list is replaced in one pass over the text.
 * Replacements without wildcards are written in place (the handle keeps its identity); a
 * replacement with wildcards, which take characters of each matched range, builds a new text
 * handle and disposes the old one. */
#pragma once

#include "runemill_patterns.h"
#include "runemill_types.h"

/* Kinds of a replace record. */
enum {
    RmReplaceKeep = 0,    /* leave the range unchanged */
    RmReplaceShorter = 1, /* the replacement is shorter than the range */
    RmReplaceSame = 2,    /* equally long */
    RmReplaceLonger = 3   /* longer */
};

/* One range of a replace table and its own replacement; the bytes stay the caller's. */
typedef struct ReplaceRecord {
    int32_t start;
    int32_t end;
    const uint8_t* replacement;
    int32_t length;
    int32_t kind;
} ReplaceRecord;

/* A mask holds one byte per replacement character: 1 literal, anything else a wildcard that
 * takes the matched range's character at that position (when the range has one). */
RUNEMILL_API RmBool InsertStr(RmHandle* text, RmHandle list, const uint8_t* replacement,
                              int32_t replacementLength, const uint8_t* mask);
RUNEMILL_API RmBool InsertMaskedStr(RmHandle* text, RmHandle list, const int32_t* characters,
                                    int32_t count, const uint8_t* mask);
/* Every record's kind must agree with its lengths. */
RUNEMILL_API RmBool InsertMultiple(RmHandle* text, ReplaceRecord* const* records,
                                   int32_t recordCount);

/* A replace table is a block of ReplaceRecord addresses, one per pair of the list, start and end
 * filled; it owns its records until DisposeReplaceTable. */
RUNEMILL_API RmBool iArrayToReplaceTable(RmHandle list, int32_t valueCount, RmHandle* table,
                                         int32_t* recordCount);
RUNEMILL_API RmBool DisposeReplaceTable(RmHandle table, int32_t recordCount);

/* The three replace-alls list every match before they change a byte, in as many list blocks as
 * the matches need, and then replace them all; a stop asked by the callback replaces those found
 * before it. When one answers false the text is as it was and errno tells why: EFBIG, the new
 * text would pass BlockSizeMax; ENOMEM, memory is short; EINVAL, the arguments were refused; 0,
 * nothing was found (ReplaceStrAll with a replacement that is not empty). */
/* Byte-exact replace-all. The handle is passed by value and never changes, so a replacement
 * mask holding a wildcard is refused. end moves by the size change and endOut is increased by
 * it; the reserved arguments are not read. */
RUNEMILL_API RmBool ReplaceStrAll(RmHandle text, int32_t start, int32_t* end, const uint8_t* find,
                                  int32_t findLength, int32_t reserved1, const uint8_t* replacement,
                                  int32_t replacementLength, const uint8_t* replacementMask,
                                  int32_t reserved2, int32_t reserved3, int32_t reserved4,
                                  const void* reserved5, int32_t* endOut, intptr_t context,
                                  RmYieldCallback callback);
/* Replace-all of a literal find string with wildcards, translation table and whole-word test
 * as the literal search reads them. */
RUNEMILL_API RmBool utf8_ReplaceStrAll(RmHandle* text, int32_t start, int32_t* end,
                                       const int32_t* codes, int32_t count, const uint8_t* mask,
                                       const uint8_t* replacement, int32_t replacementLength,
                                       const uint8_t* replacementMask, const int32_t* tableFrom,
                                       const int32_t* tableTo, int32_t tableCount,
                                       const int32_t* breakSet, int32_t breakCount, RmBool endBreak,
                                       RmBool notInBreakList, int32_t* endOut, intptr_t context,
                                       RmYieldCallback callback);
/* Replace-all of a compiled pattern; newEnd receives the new end (the old one on failure). */
RUNEMILL_API RmBool utf8_ReplacePatternAll(RmHandle* text, int32_t start, int32_t* end,
                                           RmPattern parts, int32_t partCount,
                                           const uint8_t* replacement, int32_t replacementLength,
                                           const uint8_t* replacementMask, int32_t* newEnd,
                                           intptr_t context, RmYieldCallback callback);
/* Overwrites every byte-exact occurrence of find in [start, end) with a replacement of the same
 * length, in place; occurrences never overlap. */
RUNEMILL_API RmBool BytePatternSwap(uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
                                    const uint8_t* replacement, int32_t length, intptr_t context,
                                    RmYieldCallback callback);
