// Numbers as text and back, for Str, CStr, Val and Format. Independent of the locale: the
// decimal point is always ".".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ScriptFormat {

void AppendIntegerText(std::string& out, int64_t value);
// The shortest text that reads back as the same Double; whole numbers carry no decimal point,
// and very large or small magnitudes use an exponent ("1.5e+20").
std::string DoubleText(double value);
// The number that the text begins with (after white space), or 0 when it begins with none.
double LeadingNumber(std::string_view text);
// The number laid out by a pattern: "#" an optional digit, "0" a required digit, "," grouping
// of thousands, "." the decimal point, "%" a percentage, "-" and "+" the place of the sign,
// "\" a literal next character; up to three sections separated by ";" for positive, negative
// and zero values. Other characters are copied before or after the number.
std::string FormatNumber(double value, std::string_view pattern);

} // namespace ScriptFormat
