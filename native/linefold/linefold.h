/* Linefold: breaks UTF-8 text into display lines. It knows nothing of fonts: the caller gives
 * the width of every character (a table for code points 0 to 127, a callback for the rest) and
 * receives each measured character through a cell callback. Lines break after spaces and tabs
 * and at LF, CR and CR LF. Offsets are byte offsets; nothing is kept between calls. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define LINEFOLD_API extern "C" __attribute__((visibility("default")))
#else
#define LINEFOLD_API __attribute__((visibility("default")))
#endif

/* The width of a character above 127. */
typedef int32_t (*LfWidthCallback)(intptr_t context, int32_t codePoint);

/* One measured character: its code point, its width, the byte offset where it starts and its
 * byte length. */
typedef void (*LfCellCallback)(intptr_t context, int32_t codePoint, int32_t width, int32_t offset,
                               int32_t length);

/* The number of entries of a width table, indexed by code point. */
#define LINEFOLD_TABLE_SIZE 128

/* The character that begins at offset, decoded as the string library's utf8_GetNextCharValue
 * decodes it (a sequence well formed before end is one character, any other byte one of its
 * own, whose code point is the byte): its start, byte length, code point and the offset after
 * it. 0, with *next = end, when offset is not before end. No byte at or after end is read. */
LINEFOLD_API uint8_t utf8_GetNextCharValue(const uint8_t* text, int32_t offset, int32_t end,
                                           int32_t* start, int32_t* length, int32_t* code,
                                           int32_t* next);

/* The offset after the nearest line break before position, else after the leftmost space or
 * tab in [low, position), else low. The byte before low takes part, so a line break there
 * answers low; a CR LF pair counts as one break, so a position on its LF looks on past it.
 * No byte at or after textEnd is read: a position beyond it counts as textEnd. */
LINEFOLD_API int32_t cFindPrevBreak(const uint8_t* text, int32_t low, int32_t position,
                                    int32_t textEnd);

/* The start of the display line that holds target, wrapping forward from start, which must be
 * a line start: one of the rows cLayoutLine lays out from start. A target at or past textEnd
 * counts as the last byte (the limit). */
LINEFOLD_API int32_t cFindLineOffset(const uint8_t* text, int32_t start, int32_t target,
                                     int32_t textEnd, int32_t maxWidth, intptr_t context,
                                     LfWidthCallback width, const int32_t* widths);

/* Lays out the line that begins at start with x already taken. lineEnd is the start of the
 * line's last character and lastLength its byte length, so the next line begins at
 * lineEnd + lastLength; lastLength 0 means that nothing more could be laid out. */
LINEFOLD_API void cLayoutLine(const uint8_t* text, int32_t start, int32_t textEnd, int32_t x,
                              int32_t maxWidth, intptr_t context, LfWidthCallback width,
                              const int32_t* widths, LfCellCallback cell, int32_t* lineEnd,
                              int32_t* lastLength);
