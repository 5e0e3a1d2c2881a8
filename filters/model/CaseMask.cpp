#include "filters/model/CaseMask.h"

#include "common/Utf8Text.h"

#include <map>

namespace Globals {

void GetCaseMask(std::string& lower, std::string& upper) {
    // The pairs in the order the two code pages give them: A to Z, the four Latin Extended
    // capitals of Windows Latin 1, U+00C0 to U+00DE without the multiplication sign, and omega,
    // the one Mac Roman capital not already taken.
    static const char32_t kUpper[] = {0x0160, 0x0152, 0x017D, 0x0178};
    static const char32_t kLower[] = {0x0161, 0x0153, 0x017E, 0x00FF};
    lower.clear();
    upper.clear();
    const auto add = [&](char32_t up, char32_t low) {
        Utf8Text::Append(upper, up);
        Utf8Text::Append(lower, low);
    };
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        add(c, c + 0x20);
    for (size_t i = 0; i < std::size(kUpper); ++i)
        add(kUpper[i], kLower[i]);
    for (char32_t c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            add(c, c + 0x20);
    add(0x03A9, 0x03C9);
}

std::string LowercaseFindText(std::string_view text) {
    static const std::map<std::string, std::string, std::less<>> kSmallOf = [] {
        std::string lower;
        std::string upper;
        GetCaseMask(lower, upper);
        const auto capitals = Utf8Text::Split(upper);
        const auto smalls = Utf8Text::Split(lower);
        std::map<std::string, std::string, std::less<>> table;
        for (size_t i = 0; i < capitals.size(); ++i)
            table.emplace(capitals[i], smalls[i]);
        return table;
    }();
    std::string lowered;
    lowered.reserve(text.size());
    for (const std::string_view character : Utf8Text::Split(text)) {
        const auto found = kSmallOf.find(character);
        lowered += found == kSmallOf.end() ? character : std::string_view(found->second);
    }
    return lowered;
}

} // namespace Globals
