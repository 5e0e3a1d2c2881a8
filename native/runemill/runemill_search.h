/* Literal search. A find string is an array of packed characters with a count and an
 * optional mask (1 literal, else a one-character wildcard); the text's characters pass the
 * translation table before each comparison, the find characters do not. A break set switches
 * the whole-word test on. The byte-exact searches compare plain bytes. */
#pragma once

#include "runemill_types.h"

RUNEMILL_API RmBool utf8_CompareSubstring(const uint8_t* text, int32_t offset, int32_t end,
                                          const int32_t* codes, int32_t count, const uint8_t* mask,
                                          const int32_t* tableFrom, const int32_t* tableTo,
                                          int32_t tableCount, int32_t* next);
RUNEMILL_API RmBool utf8_CompareSelString(const uint8_t* text, int32_t offset, int32_t end,
                                          const int32_t* codes, int32_t count, const uint8_t* mask,
                                          const int32_t* tableFrom, const int32_t* tableTo,
                                          int32_t tableCount, int32_t* next);
RUNEMILL_API void utf8_TestBreakChars(const uint8_t* text, int32_t rangeEnd, int32_t matchStart,
                                      int32_t matchEnd, const int32_t* tableFrom,
                                      const int32_t* tableTo, int32_t tableCount,
                                      const int32_t* breakSet, int32_t breakCount, RmBool endBreak,
                                      RmBool* before, RmBool* after);

RUNEMILL_API RmBool utf8_FindStr(const uint8_t* text, int32_t start, int32_t end,
                                 const int32_t* codes, int32_t count, const uint8_t* mask,
                                 const int32_t* tableFrom, const int32_t* tableTo,
                                 int32_t tableCount, const int32_t* breakSet, int32_t breakCount,
                                 RmBool endBreak, RmBool notInBreakList, int32_t* matchStart,
                                 int32_t* matchEnd, intptr_t context, RmYieldCallback callback);
/* Both outputs receive the start of the match found. */
RUNEMILL_API RmBool utf8_FindStrPrev(const uint8_t* text, int32_t start, int32_t end,
                                     const int32_t* codes, int32_t count, const uint8_t* mask,
                                     const int32_t* tableFrom, const int32_t* tableTo,
                                     int32_t tableCount, const int32_t* breakSet,
                                     int32_t breakCount, RmBool endBreak, RmBool notInBreakList,
                                     int32_t* matchStart, int32_t* matchEnd, intptr_t context,
                                     RmYieldCallback callback);
RUNEMILL_API RmBool utf8_FindStrNth(const uint8_t* text, int32_t start, int32_t end,
                                    const int32_t* codes, int32_t count, const uint8_t* mask,
                                    const int32_t* tableFrom, const int32_t* tableTo,
                                    int32_t tableCount, const int32_t* breakSet, int32_t breakCount,
                                    RmBool endBreak, RmBool notInBreakList, int32_t* n,
                                    int32_t* matchStart, int32_t* matchEnd, intptr_t context,
                                    RmYieldCallback callback);
/* *matchCount receives the number of matches, *stop where counting stopped; false, with a
 * count of 0, for a bad range or an empty find string. */
RUNEMILL_API RmBool utf8_CountStrAll(const uint8_t* text, int32_t start, int32_t end,
                                     const int32_t* codes, int32_t count, const uint8_t* mask,
                                     const int32_t* tableFrom, const int32_t* tableTo,
                                     int32_t tableCount, const int32_t* breakSet,
                                     int32_t breakCount, RmBool endBreak, RmBool notInBreakList,
                                     int32_t* matchCount, int32_t* stop, intptr_t context,
                                     RmYieldCallback callback);
/* *list receives a new selection list (null when nothing was found), *values its number of
 * Int32 values; false, with no list, for a bad range. */
RUNEMILL_API RmBool utf8_FindStrAll(const uint8_t* text, int32_t start, int32_t end,
                                    const int32_t* codes, int32_t count, const uint8_t* mask,
                                    const int32_t* tableFrom, const int32_t* tableTo,
                                    int32_t tableCount, const int32_t* breakSet, int32_t breakCount,
                                    RmBool endBreak, RmBool notInBreakList, RmHandle* list,
                                    int32_t* values, int32_t* stop, intptr_t context,
                                    RmYieldCallback callback);

/* The four reserved arguments of the byte-exact searches are not read. */
RUNEMILL_API RmBool FindStr(const uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
                            int32_t findLength, int32_t reserved1, int32_t reserved2,
                            int32_t reserved3, int32_t reserved4, int32_t* matchStart,
                            int32_t* matchEnd, intptr_t context, RmYieldCallback callback);
/* An empty result is a list block of size 0. */
RUNEMILL_API RmBool FindStrAll(const uint8_t* text, int32_t start, int32_t end, const uint8_t* find,
                               int32_t findLength, int32_t reserved1, int32_t reserved2,
                               int32_t reserved3, int32_t reserved4, RmHandle* list,
                               int32_t* values, int32_t* stop, intptr_t context,
                               RmYieldCallback callback);
/* The offset of the first occurrence of byte in [start, end), or -1. */
RUNEMILL_API int32_t FindByte(const uint8_t* text, int32_t start, int32_t end, uint8_t byte,
                              intptr_t context, RmYieldCallback callback);
