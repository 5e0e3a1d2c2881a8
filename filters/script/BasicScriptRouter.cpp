/*
 * Decodes quoted-printable text and tests whether a text is a decimal number, both in a single
 * pass from left to right over a view. Neither raises an error on malformed input: the decoder
 * keeps what it cannot read, and the number test answers false. Two small helpers classify
 * characters by ASCII ranges, so the locale plays no part.
 */
#include "filters/script/BasicScriptRouter.h"

#include <cctype>

namespace BasicScriptRouter {

namespace {

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; callers must test for that
// before computing with it.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Moves past the digits at position; answers how many there were.
size_t skipDigits(std::string_view text, size_t& position) {
    const size_t begin = position;
    while (position < text.size() && isDigit(text[position]))
        ++position;
    return position - begin;
}

} // namespace

std::string mDecodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
            continue;
        }
        // For an "=" at the very end this is an empty view, which substr allows, and the code
        // falls through to the last branch.
        const std::string_view rest = text.substr(i + 1);
        // CR LF is tested before a lone CR, or the LF of a soft break would stay in the output.
        // The steps here count what follows the "="; the loop adds one for the "=" itself.
        if (rest.starts_with("\r\n")) {
            i += 2;
        } else if (rest.starts_with("\n") || rest.starts_with("\r")) {
            i += 1;
        } else if (rest.size() >= 2 && hexValue(rest[0]) >= 0 && hexValue(rest[1]) >= 0) {
            // For "=C3" this is 12 * 16 + 3 = 195, the byte C3.
            out += char(hexValue(rest[0]) * 16 + hexValue(rest[1]));
            i += 2;
        } else {
            // Only the "=" is consumed, so what follows is examined afresh: "==41" becomes "=A".
            out += '=';
        }
    }
    return out;
}

bool mIsNumeric(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    // Digits on both sides of the point are added up, so "5." and ".5" pass while "." and "-" have
    // none and fail.
    size_t digits = skipDigits(text, position);
    if (position < text.size() && text[position] == '.') {
        ++position;
        digits += skipDigits(text, position);
    }
    if (digits == 0)
        return false;
    // Once an "e" is seen, at least one digit must follow it, so "1e" and "1e+" are refused.
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-'))
            ++position;
        if (skipDigits(text, position) == 0)
            return false;
    }
    // Anything left over makes the text no number: "0x10" stops at the "x" and "1.2.3" at the
    // second point.
    return position == text.size();
}

} // namespace BasicScriptRouter
