/*
 * Turns numbers into text and text into numbers, keeping no state between calls. FormatNumber
 * splits the pattern into sections, picks one by the value's sign and parses it into a Layout; the
 * rounded digits are then trimmed, padded and grouped before the sign and literals go round them.
 * A magnitude that is not finite leaves that path for DoubleText.
 */
#include "platform/script/ScriptFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace ScriptFormat {
namespace {

// Fixed notation for exponents in this range, an exponent otherwise.
constexpr int kLowestFixedExponent = -5;
constexpr int kHighestFixedExponent = 16;
// A Double holds no more than this; further places of a pattern show nothing.
constexpr int kMaxFractionDigits = 20;

// The loop runs one step past the end to push the last section, so even an empty pattern gives one
// part and parts[0] exists. Backslashes stay in the parts for parse to resolve.
std::vector<std::string_view> sections(std::string_view pattern) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= pattern.size(); ++i) {
        // A backslash quotes the next character; a trailing one stands for itself.
        if (i + 1 < pattern.size() && pattern[i] == '\\') {
            ++i;
        } else if (i == pattern.size() || pattern[i] == ';') {
            parts.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// One parsed section; prefix and suffix have their escapes resolved and may hold the byte 1 where
// the sign goes.
struct Layout {
    std::string prefix, suffix;
    int integerZeros = 0;
    int fractionZeros = 0;
    int fractionDigits = 0;
    bool grouping = false;
    bool percent = false;
    bool hasSign = false;
    bool plusSign = false;
    bool signInPrefix = true;
};

Layout parse(std::string_view section) {
    Layout layout;
    bool seenDigit = false;
    bool afterPoint = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string& literal = seenDigit ? layout.suffix : layout.prefix;
        if (c == '#' || c == '0') {
            seenDigit = true;
            if (afterPoint) {
                if (layout.fractionDigits == kMaxFractionDigits)
                    continue;
                ++layout.fractionDigits;
                layout.fractionZeros += c == '0' ? 1 : 0;
            } else {
                layout.integerZeros += c == '0' ? 1 : 0;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // The point counts as a digit place, so literals after it go to the suffix even in
            // ".00".
            seenDigit = true;
        } else if (c == ',' && seenDigit && !afterPoint) {
            layout.grouping = true;
        } else if (c == '-' || c == '+') {
            layout.hasSign = true;
            layout.plusSign = c == '+';
            layout.signInPrefix = !seenDigit;
            literal += '\x01'; // the sign's place
        } else if (c == '\\' && i + 1 < section.size()) {
            literal += section[++i];
        } else {
            // A bare % both scales and shows: 0.5 under "0%" gives "50%". An escaped one took the
            // branch above and is only text.
            layout.percent = layout.percent || c == '%';
            literal += c;
        }
    }
    return layout;
}

std::string group(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// An empty sign removes the mark, so the placeholder byte does not reach the output.
void placeSign(std::string& text, const std::string& sign) {
    const size_t at = text.find('\x01');
    if (at != std::string::npos)
        text.replace(at, 1, sign);
}

} // namespace

void AppendIntegerText(std::string& out, int64_t value) {
    // The longest int64_t text has 20 characters, so the conversion cannot run out of room.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string DoubleText(double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view text(buffer, size_t(end - buffer));
    const size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a leading minus but no plus, so the plus is skipped.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    const bool negative = text[0] == '-';
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    if (exponent < kLowestFixedExponent || exponent > kHighestFixedExponent)
        return std::string(text);
    std::string out = negative ? "-" : "";
    // The digits are placed by the exponent: 1.5e-04 gives three zeros and "0.00015", 1.5e+03 is
    // padded to "1500", and 1.25e+01 is split into "12.5".
    if (exponent < 0) {
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent) + 1 >= digits.size()) {
        out += digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
    }
    return out;
}

double LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    size_t start = i;
    if (i < text.size() && text[i] == '+')
        start = ++i;
    double value = 0;
    // Parsing stops at the first character that does not fit, so "1e5x" gives 100000.
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value,
                                        std::chars_format::general);
    return result.ec == std::errc() ? value : 0.0;
}

std::string FormatNumber(double value, std::string_view pattern) {
    const auto parts = sections(pattern);
    std::string_view section = parts[0];
    bool automaticSign = value < 0;
    // The second section brings its own marks for a negative value: -1234.5 under "0.0;(0.0)"
    // gives "(1234.5)".
    if (value < 0 && parts.size() > 1) {
        section = parts[1];
        automaticSign = false;
        value = -value;
    } else if (value == 0 && parts.size() > 2) {
        section = parts[2];
    }
    const Layout layout = parse(section);
    double magnitude = std::fabs(value) * (layout.percent ? 100.0 : 1.0);
    // Tested after the scaling, because times 100 can overflow a finite value.
    if (std::isnan(magnitude) || std::isinf(magnitude))
        return DoubleText(value);
    // The largest Double has 309 integer digits; with the point, 20 places and the terminator that
    // makes 331 characters.
    std::vector<char> buffer(400);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", layout.fractionDigits, magnitude);
    std::string fixed = buffer.data();
    const size_t point = fixed.find('.');
    std::string integer = fixed.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : fixed.substr(point + 1);
    // Optional places lose their trailing zeros: 1.5 under "0.0##" goes from "1.500" to "1.5".
    while (fraction.size() > size_t(layout.fractionZeros) && fraction.back() == '0')
        fraction.pop_back();
    if (integer == "0" && layout.integerZeros == 0)
        integer.clear();
    if (integer.size() < size_t(layout.integerZeros))
        integer.insert(0, size_t(layout.integerZeros) - integer.size(), '0');
    // Grouping follows the padding so that added zeros are grouped too: 7 under "0,000" gives
    // "0,007".
    if (layout.grouping)
        integer = group(integer);
    // Judged on the rounded digits, so -0.001 under "0.00" shows "0.00" without a minus.
    const bool negative =
        value < 0 && (integer + fraction).find_first_not_of('0') != std::string::npos;
    std::string sign = negative ? "-" : layout.plusSign ? "+" : "";
    std::string prefix = layout.prefix;
    std::string suffix = layout.suffix;
    placeSign(prefix, sign);
    placeSign(suffix, sign);
    std::string out = prefix;
    // The minus goes after the prefix: -5 under "$0" gives "$-5".
    if (automaticSign && !layout.hasSign && negative)
        out += '-';
    out += integer;
    if (!fraction.empty())
        out += "." + fraction;
    return out + suffix;
}

} // namespace ScriptFormat
