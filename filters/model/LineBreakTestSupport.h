// The texts every filter road is tried with under "Force Preferred Line Breaks": the run writes
// the first line break the text holds (CR LF, CR or LF), and a text with none stays as it is.
#pragma once

#include <string>
#include <vector>

struct LineBreakCase {
    std::string text;
    std::string filtered;
};

inline const std::vector<LineBreakCase>& FirstLineBreakCases() {
    static const std::vector<LineBreakCase> cases = {
        {"a\r\nb\nc\n", "a\r\nb\r\nc\r\n"},
        {"a\rb\nc\r\n", "a\rb\rc\r"},
        {"a\nb\r\nc\r", "a\nb\nc\n"},
        {"no break", "no break"},
    };
    return cases;
}
