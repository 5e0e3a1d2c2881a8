// The text forms of the XML value kinds: what a value element holds for a number, a date, a flag,
// a colour or a byte string, and how that text reads back. Readers are lenient in the way stored
// files need: a number is the leading number of its text, and anything unreadable gives the
// documented neutral value.
#pragma once

#include "filters/model/Variant.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace XmlText {

// Base64 (MIME alphabet, "=" padding) is wrapped after this many characters.
constexpr size_t kBase64LineLength = 76;

std::string IntegerText(int32_t value);
// The leading number of the text (blanks before it skipped) truncated and limited to Int32; 0
// when the text does not begin with a number.
int32_t LeadingInteger(std::string_view text);

// The shortest decimal text that reads back as exactly the same double.
std::string FloatText(double value);
// The leading number of the text, in plain or exponent form; 0 when there is none.
double LeadingFloat(std::string_view text);

// The whole text as one integer ("72", " 101 ", "1e2"); none when it is not a number.
std::optional<int32_t> WholeInteger(std::string_view text);

// The SQL form in local time: "2024-05-06 07:08:09".
std::string DateTimeText(const QDateTime& value);
// The SQL form, or a date alone (midnight); none when the text is neither.
std::optional<QDateTime> ParseDateTime(std::string_view text);

std::string BooleanText(bool value);
// True only for "true" in any letter case.
bool ParseBoolean(std::string_view text);

// "red,green,blue" in decimal.
std::string RgbText(Rgb value);
// Three comma-separated fields, each its leading number limited to 0..255; black otherwise.
Rgb ParseRgb(std::string_view text);

// Base64 of the bytes in lines of kBase64LineLength, joined by LF.
std::string ToBase64Lines(std::string_view bytes);
// The bytes that Base64 text stands for; line breaks and other blanks inside it are skipped.
std::string FromBase64Lines(std::string_view text);

} // namespace XmlText
