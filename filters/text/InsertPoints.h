// The insertion points of an Insert Text filter as its list stores them: one point per line,
// each line holding the point's start offset, finish offset and anchor ("Start", "Middle" or
// "End") separated by TABs. Lines end with CR, LF or CR LF; blanks around a line are ignored and
// empty lines dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace InsertPoints {

struct Point {
    int32_t Start = 0;
    int32_t Finish = 0;
    std::string Anchor;
};

// The list's lines, trimmed, without empty ones.
std::vector<std::string> Lines(std::string_view list);

// The point a line describes; none for a line of fewer than three fields. Further fields are
// ignored.
std::optional<Point> Read(std::string_view line);

// The number a field begins with (after blanks), truncated to a whole number within Int32; 0
// when the field does not begin with a number.
int32_t NumberValue(std::string_view field);

} // namespace InsertPoints
