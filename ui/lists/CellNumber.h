// A cell's text read as a number: the decimal integer it begins with (an optional sign and
// digits, after leading blanks), saturated to the 32-bit range; 0 when it begins with none. A
// fraction or anything after the digits is ignored.
#pragma once

#include <QString>

#include <cstdint>

int32_t CellNumber(const QString& text);

// The character a code cell stands for: the code CellNumber reads; NUL for a negative one, U+FFFD
// for one beyond U+10FFFF or a surrogate, so that the character is always well-formed.
char32_t CellCharacterCode(const QString& text);
