/* UTF-8 characters: reading one character, counting characters, stepping a number of them,
 * and turning text into packed characters (the character's bytes in an Int32, lead byte
 * lowest). The text is the address of a locked buffer; no byte at or after end is read. A
 * sequence well formed before end is one character; every other byte is one of its own. */
#pragma once

#include "runemill_types.h"

RUNEMILL_API RmBool utf8_GetNextCharValue(const uint8_t* text, int32_t offset, int32_t end,
                                          int32_t* start, int32_t* length, int32_t* code,
                                          int32_t* next);
RUNEMILL_API RmBool utf8_GetNextCharAsLong(const uint8_t* text, int32_t offset, int32_t end,
                                           int32_t* start, int32_t* value, int32_t* next);
RUNEMILL_API RmBool utf8_GetCharAsLong(const uint8_t* text, int32_t offset, int32_t end,
                                       int32_t* start, int32_t* value, int32_t* next);
RUNEMILL_API RmBool utf8_GetPrevCharAsLong(const uint8_t* text, int32_t offset, int32_t end,
                                           int32_t* start, int32_t* value, int32_t* next);
RUNEMILL_API RmBool utf8_CountCharacters(const uint8_t* text, int32_t start, int32_t end,
                                         int32_t* count);
RUNEMILL_API RmBool utf8_CountCharactersTask(const uint8_t* text, int32_t start, int32_t end,
                                             int32_t* count, intptr_t context,
                                             RmYieldCallback callback);
RUNEMILL_API RmBool utf8_CountToOffset(const uint8_t* text, int32_t start, int32_t end,
                                       int32_t* count, int32_t* offset);
RUNEMILL_API RmBool utf8_StringToLongArray(const uint8_t* text, int32_t start, int32_t end,
                                           const int32_t* tableFrom, const int32_t* tableTo,
                                           int32_t tableCount, int32_t* out, int32_t* outCount);
