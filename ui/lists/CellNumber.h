// A cell's text read as a number: the decimal integer it begins with (an optional sign and
// digits, after leading blanks), saturated to the 32-bit range; 0 when it begins with none. A
// fraction or anything after the digits is ignored.
#pragma once

#include <QString>

#include <cstdint>

int32_t CellNumber(const QString& text);
