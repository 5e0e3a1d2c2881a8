/*
 * Turns key codes into the labels a hot-key field shows. One string holds the labels in code
 * order; the initializer cuts it into a table, and the lookups index that table, so they answer
 * with empty names until it has run. The table is shared and unlocked, so it must not be refilled
 * while another thread reads it.
 */
#include "common/KeyNames.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace Universals {

namespace {

// All names in code order, separated by "|"; an empty name is a code without a key.
constexpr std::string_view kNames =
    "a|s|d|f|h|g|z|x|c|v||b|q|w|e|r|y|t|1|2|3|4|6|5|=|9|7|-|8|0|]|o|u|[|i|p|Return|l|j|'|k|;|\\|"
    ",|/|n|m|.|Tab|Space|`|Delete|Enter|Esc||Ctrl|Shift|CapsLock|Alt|Super|Shift(R)|Alt(R)|"
    "Super(R)|Fn||KP.|\x1D|KP*||KP+|\x1C|Clear|\x1F|||KP/|Enter|\x1E|KP-|||KP=|KP0|KP1|KP2|KP3|"
    "KP4|KP5|KP6|KP7||KP8|KP9||||F5|F6|F7|F3|F8|F9|\x10|F11|\x10|F13|\x10|F14|\x10|F10|\x10|F12|"
    "\x10|F15|Help|Home|PageUp|Del|F4|End|F2|PageDown|F1|Left|Right|Down|Up";

std::vector<std::string> KeyNames;

constexpr std::array<std::string_view, 4> kModifierOrder = {"Ctrl", "Alt", "Shift", "Super"};

// The modifier's place in kModifierOrder, right-hand keys beside their left ones; past the end
// for every other key.
size_t modifierRank(std::string_view name) {
    // "Shift(R)" is looked up as "Shift" and so ranks 2 like the left key.
    if (name.ends_with("(R)"))
        name.remove_suffix(3);
    return size_t(std::find(kModifierOrder.begin(), kModifierOrder.end(), name) -
                  kModifierOrder.begin());
}

} // namespace

void InitializeKeyNames() {
    // Emptied first, so that a second call rebuilds the table instead of adding to its end.
    KeyNames.clear();
    size_t start = 0;
    for (;;) {
        const size_t bar = kNames.find('|', start);
        KeyNames.emplace_back(kNames.substr(start, bar - start));
        // The last name has no bar after it; its oversized length was clipped by substr.
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
}

std::string GetKeyName(int32_t code) {
    if (code < 0 || size_t(code) >= KeyNames.size())
        return {};
    return KeyNames[size_t(code)];
}

std::string GetKeysName(const std::vector<int32_t>& codes) {
    std::vector<std::string> names;
    for (const int32_t code : codes)
        names.push_back(GetKeyName(code));
    // Keys that are no modifiers all rank 4, so the sort must be stable to keep them in the order
    // given.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return modifierRank(a) < modifierRank(b);
    });
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i ? " " : "") + names[i];
    return text;
}

} // namespace Universals
