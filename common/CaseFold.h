// The one comparison of names that ignores letter case: filter and category names, XML element
// and type names, filter-type names and the sorted name lists built from them. Characters are
// compared after Unicode simple case folding; bytes that are not well-formed UTF-8 compare as
// they are, so two different malformed names never count as equal.
#pragma once

#include <string>
#include <string_view>

namespace CaseFold {

// An ASCII character folded as Unicode folds it (A to Z become a to z); any other byte as it is.
constexpr char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The folded form of a UTF-8 text.
std::string Fold(std::string_view text);

bool Equal(std::string_view a, std::string_view b);

// Negative, zero or positive as a sorts before, with or after b (by folded code points).
int Compare(std::string_view a, std::string_view b);

// For ordered containers and sorts keyed by name.
struct Less {
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

} // namespace CaseFold
