/*
 * Parses a stored point list in two steps: Lines cuts the text into trimmed lines, and Read cuts
 * one line at its TABs and hands the first two fields to NumberValue. A field without a leading
 * number becomes 0 rather than an error; only too few fields make Read return nothing. No state is
 * kept between calls.
 */
#include "filters/text/InsertPoints.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace InsertPoints {

namespace {

// Trims spaces only: a TAB at either end borders an empty field, which Read must still count.
std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> found;
    size_t from = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', from)) {
        found.push_back(line.substr(from, tab - from));
        from = tab + 1;
    }
    found.push_back(line.substr(from));
    return found;
}

} // namespace

std::vector<std::string> Lines(std::string_view list) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= list.size()) {
        const size_t end = std::min(list.find_first_of("\r\n", from), list.size());
        if (const std::string_view line = trimBlanks(list.substr(from, end - from)); !line.empty())
            lines.emplace_back(line);
        // CR LF is stepped over as one break. At the end of the list this puts from past the size,
        // which ends the loop.
        from = end + (list.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::optional<Point> Read(std::string_view line) {
    const auto parts = fields(line);
    if (parts.size() < 3)
        return std::nullopt;
    return Point{NumberValue(parts[0]), NumberValue(parts[1]), std::string(parts[2])};
}

int32_t NumberValue(std::string_view field) {
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return 0;
    field.remove_prefix(first);
    // std::from_chars takes a minus sign but no plus sign.
    if (field.starts_with('+'))
        field.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || std::isnan(value))
        return 0;
    // Clamping comes before the cast because casting a double outside int32_t is undefined: "3e9"
    // gives 2147483647, "-2.7" gives -2.
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(std::trunc(value), kLow, kHigh));
}

} // namespace InsertPoints
