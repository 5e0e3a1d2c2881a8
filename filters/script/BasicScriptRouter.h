// The two text tests of the script context that follow standards rather than the program:
// quoted-printable decoding (MIME, RFC 2045) and whether a text reads as a number.
#pragma once

#include <string>
#include <string_view>

namespace BasicScriptRouter {

// "=HH" becomes the byte of that hexadecimal code and a "=" before a line break (a soft break)
// goes with the break; every other byte, an "=" that starts neither included, stays as it is.
std::string mDecodeQuotedPrintable(std::string_view text);

// Whether the text, blanks around it aside, is a decimal number: an optional sign, digits with
// an optional decimal point (or a point and digits), and an optional exponent.
bool mIsNumeric(std::string_view text);

} // namespace BasicScriptRouter
