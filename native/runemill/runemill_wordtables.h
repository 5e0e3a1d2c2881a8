/* Word tables: a pattern delimits the words of a text, and each word that begins with the
 * characters of a table entry is replaced, as a whole, by that entry's replacement; the first
 * such entry in table order wins, and words without one stay as they are. The translation
 * table applies to the text's characters only, never to the entries. */
#pragma once

#include "runemill_patterns.h"
#include "runemill_replace.h"
#include "runemill_types.h"

/* One entry; the characters and bytes stay the caller's for the whole call. */
typedef struct LookupEntry {
    const int32_t* find;        /* packed characters in text order, untranslated */
    int32_t count;              /* their number; an entry of 0 characters matches every word */
    const uint8_t* replacement; /* UTF-8 bytes */
    int32_t length;             /* their byte length */
} LookupEntry;

/* A word table is an array of entry addresses in the user's order with a separate count. */
typedef const LookupEntry* const* RmWordTable;

/* end moves by the size change; newEnd receives the new end (end itself when nothing changed).
 * A table without entries changes nothing and answers true. */
RUNEMILL_API RmBool utf8_WordTableReplace(RmHandle* text, int32_t start, int32_t* end,
                                          RmPattern parts, int32_t partCount, RmWordTable table,
                                          int32_t entryCount, const int32_t* tableFrom,
                                          const int32_t* tableTo, int32_t tableCount,
                                          int32_t* newEnd, intptr_t context,
                                          RmYieldCallback callback);
/* Fills the replacement, length and kind of every record whose start and end are set. */
RUNEMILL_API RmBool WordTable_FillReplaceTable(ReplaceRecord* const* records, int32_t recordCount,
                                               RmWordTable table, int32_t entryCount,
                                               const uint8_t* text, const int32_t* tableFrom,
                                               const int32_t* tableTo, int32_t tableCount);
