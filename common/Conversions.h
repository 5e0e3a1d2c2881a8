// Small conversions between values and their texts. Numbers are formatted the same in every
// locale: no grouping, "." as the decimal point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Universals {

// Decimal digits, "-" before a negative value.
std::string ToStr(int32_t value);
// Up to 17 digits after the point, no trailing zeros and no point for whole numbers: 2.5 gives
// "2.5", 3.0 gives "3", -0.5 gives "-0.5".
std::string ToStr(double value);

// The program's one reader of numbers typed into dialogs: blanks around the text are ignored, a
// sign may lead, then decimal digits only, within the signed 32-bit range. False for anything
// else (empty, letters, a fraction, an exponent, a value out of range); value is then untouched.
bool ReadWholeNumber(std::string_view text, int32_t& value);

// The code point of each character in decimal, each followed by one blank; a byte that begins
// no well-formed character stands for itself.
std::string ToUTFCodeString(std::string_view text);

// Whether the point lies in the rectangle; its right and bottom edges are outside.
bool PointInRect(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom, int32_t right);

// The local date and time as "yyyy-MM-dd HH-mm-ss", fit for file names.
std::string CurrentFileSafeDateTime();

// The folder part of a path (up to and including its last "/"), with a path of more than four
// folders shortened to the first two, "..." and the last, each followed by "/". The leading
// "/" of an absolute path is kept. A path without "/" is given back whole.
std::string GetShortLocation(std::string_view path);

struct AppVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Fix = 0;
    // 'd' development, 'a' alpha, 'b' beta, 'f' final; any other code shows no letter.
    char Stage = 'f';
    int32_t NonRelease = 0;
};

// "Major.Minor", ".Fix" when above 0, and with withStage the stage letter and the non-release
// number ("3.1b4").
std::string VersionString(const AppVersion& version, bool withStage);

} // namespace Universals
