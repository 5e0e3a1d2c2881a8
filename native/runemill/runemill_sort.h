/* Sorting selections by the text of their ranges: character by character by Unicode code
 * point, optionally after translating each character through a sorted table. Records are
 * selections (start, end) or key selections (key start, key end, record start, record end);
 * only a record's first range is compared and the rest moves with it. The sorts are not stable:
 * records that compare equal end in the one order the heapsort leaves them in, the same in every
 * run, except among selections of the very same bytes: they read the same in any order, and may
 * come in another. qSortV, utf8_SortSelections and utf8_SortKeySelections never call back; the
 * others call back about every YieldMax steps of their work (a comparison, or a few records)
 * with the start of a compared range, which moves through the text as the work does over a list
 * in text order, and answer false after a stop. */
#pragma once

#include "runemill_patterns.h"
#include "runemill_types.h"

/* Negative when record a sorts before record b, 0 when equal, positive after. An empty range
 * sorts first; when one range runs out with all characters so far equal, the difference of
 * the byte lengths decides. A character that cannot be read makes the two equal. Ranges that
 * begin below 0 are never read: their lengths alone decide. */
RUNEMILL_API int32_t CompareSelections(const int32_t* a, const int32_t* b, const uint8_t* text,
                                       const int32_t* tableFrom, const int32_t* tableTo,
                                       int32_t tableCount);

typedef int32_t (*RmCompareRecords)(const int32_t* a, const int32_t* b, const uint8_t* text,
                                    const int32_t* tableFrom, const int32_t* tableTo,
                                    int32_t tableCount);

/* Heapsorts count records of recordSize bytes (a multiple of 4) in place by compare, which
 * gets the last four arguments unchanged. Bad arguments sort nothing. */
RUNEMILL_API void qSortV(int32_t* records, int32_t count, int32_t recordSize,
                         RmCompareRecords compare, const uint8_t* text, const int32_t* tableFrom,
                         const int32_t* tableTo, int32_t tableCount);

/* Sort a list of listBytes bytes of selections (8-byte records) or key selections (16-byte
 * records) in place, as qSortV with CompareSelections would but for selections of the very
 * same bytes; a key selection's record range is never read. False, the list untouched, when
 * the list size is not a whole number of records, a compared range is not 0 <= start <= end,
 * or a table count above 0 comes without both arrays. These two see no text size: their caller
 * vouches that every compared range ends inside the text. */
RUNEMILL_API RmBool utf8_SortSelections(const uint8_t* text, int32_t* records, int32_t listBytes,
                                        const int32_t* tableFrom, const int32_t* tableTo,
                                        int32_t tableCount);
RUNEMILL_API RmBool utf8_SortKeySelections(const uint8_t* text, int32_t* records, int32_t listBytes,
                                           const int32_t* tableFrom, const int32_t* tableTo,
                                           int32_t tableCount);
/* The same sorts over a text of textSize bytes: a compared range ending past it is refused too,
 * with false and the list untouched, before any byte is read. After a stop the list holds its
 * records in any order. */
RUNEMILL_API RmBool utf8_SortSelectionsInText(const uint8_t* text, int32_t textSize,
                                              int32_t* records, int32_t listBytes,
                                              const int32_t* tableFrom, const int32_t* tableTo,
                                              int32_t tableCount, intptr_t context,
                                              RmYieldCallback callback);
RUNEMILL_API RmBool utf8_SortKeySelectionsInText(const uint8_t* text, int32_t textSize,
                                                 int32_t* records, int32_t listBytes,
                                                 const int32_t* tableFrom, const int32_t* tableTo,
                                                 int32_t tableCount, intptr_t context,
                                                 RmYieldCallback callback);

/* The order those two sorts would leave the records in, as indices: order[p], for each of the
 * list's records, gets the index of the record that sorts at position p. The list stays as it
 * is; the same refusals, with false and order untouched, and a null order for a list of
 * records. The keys form takes key selections' key ranges alone, two values each (their
 * record ranges kept elsewhere, or not at all), and gives their key selections' order. After a
 * stop, order holds no order. */
RUNEMILL_API RmBool utf8_OrderSelectionsInText(const uint8_t* text, int32_t textSize,
                                               const int32_t* records, int32_t listBytes,
                                               const int32_t* tableFrom, const int32_t* tableTo,
                                               int32_t tableCount, int32_t* order, intptr_t context,
                                               RmYieldCallback callback);
RUNEMILL_API RmBool utf8_OrderKeysInText(const uint8_t* text, int32_t textSize, const int32_t* keys,
                                         int32_t listBytes, const int32_t* tableFrom,
                                         const int32_t* tableTo, int32_t tableCount, int32_t* order,
                                         intptr_t context, RmYieldCallback callback);

/* Where selections that follow one another land once they are put one directly after the other
 * in the order utf8_OrderSelectionsInText gives them: places[i], for each selection i of count,
 * gets its offset from where the first of them is put. The selections come as their starts alone,
 * in the block starts: selection i is (starts[i], starts[i + 1]), so the block holds count + 1
 * values, none below the one before, the first not below 0 and the last not past the text. With
 * the block keys, count packed keys inside their selections as utf8_FindKeyPatternStarts gives
 * them, the order is the one utf8_OrderKeysInText gives those keys. The blocks are the work's
 * memory: the starts shrink to a byte and a quarter a selection while the order is had, so that
 * the work takes less memory beside places than the starts took. They hold nothing of use
 * afterwards, emptied unless refused. The same refusals otherwise, and keys that do not lie in
 * their selections, with false, places and the blocks untouched; false when memory is short too.
 * After a stop, places holds nothing of use. */
RUNEMILL_API RmBool utf8_PlaceFollowingInText(const uint8_t* text, int32_t textSize,
                                              RmHandle* starts, RmHandle* keys, int32_t count,
                                              const int32_t* tableFrom, const int32_t* tableTo,
                                              int32_t tableCount, int32_t* places, intptr_t context,
                                              RmYieldCallback callback);

/* Runs the pattern over [start, end) of the text block and reports in stop where the search
 * ended; the text is not reordered. True with nothing done for an empty range or block, no
 * parts or a null handle; false for a range beyond the block, otherwise the result of the
 * pattern search. */
RUNEMILL_API RmBool utf8_SortPattern(RmHandle* text, int32_t start, int32_t end, RmPattern parts,
                                     int32_t partCount, int32_t* stop, intptr_t context,
                                     RmYieldCallback callback);
