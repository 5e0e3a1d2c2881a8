// Linefold carries the string library's character decoder and exports it under the same name,
// so a caller of the layout can step characters exactly as the layout does.
#include "Utf8Step.h"
#include "linefold.h"

uint8_t utf8_GetNextCharValue(const uint8_t* text, int32_t offset, int32_t end, int32_t* start,
                              int32_t* length, int32_t* code, int32_t* next) {
    return runemill::readNextCharValue(text, offset, end, start, length, code, next);
}
