/*
 * Compares and folds names without regard to letter case. Compare and Equal handle two ASCII texts
 * byte by byte without building strings; if either text has other bytes, both are folded in full
 * and the results compared. Both paths have to agree on ASCII, or a sorted list would mix two
 * orders.
 */
#include "common/CaseFold.h"

#include "common/Utf8Text.h"

#include <QChar>

#include <algorithm>

namespace CaseFold {

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

} // namespace

std::string Fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        // ASCII folds as it does under Unicode, without reaching for the Unicode tables.
        if ((unsigned char)text.front() < 0x80) {
            out += FoldAscii(text.front());
            text.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8Text::Decode(text, code);
        // No character could be decoded here, so one byte is copied unchanged and skipped; without
        // that step the loop would stand still.
        if (length == 0) {
            out += text.front();
            text.remove_prefix(1);
            continue;
        }
        Utf8Text::Append(out, QChar::toCaseFolded(code));
        text.remove_prefix(length);
    }
    return out;
}

int Compare(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        // When one text begins with the other, the shorter sorts first: "key" before "keys".
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    // std::string compares bytes as unsigned, and UTF-8 in that order follows the code points.
    const int order = Fold(a).compare(Fold(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool Equal(std::string_view a, std::string_view b) {
    // ASCII texts of different lengths differ, which settles most comparisons of names at once.
    if (isAscii(a) && isAscii(b))
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
    // Lengths prove nothing here: the three-byte Kelvin sign folds to the one-byte "k".
    return Fold(a) == Fold(b);
}

} // namespace CaseFold
