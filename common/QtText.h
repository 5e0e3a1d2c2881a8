// The one crossing between the model's UTF-8 text and Qt's QString. Qt's UTF-8 decoding takes a
// leading U+FEFF for a byte-order mark and drops it; in a text that is no file (a filter's field,
// a command-line string, a table cell) it is an ordinary character, so both directions keep every
// code point. Bytes that begin no well-formed character become U+FFFD, as in every Qt decoding.
// File names cross the same way: on Linux they are UTF-8 bytes.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace QtText {

QString fromUtf8(std::string_view text);
std::string toUtf8(const QString& text);
// One Unicode scalar value (not a surrogate, at most U+10FFFF) as a QString; U+FEFF and NUL too.
QString fromCodePoint(char32_t code);

} // namespace QtText
