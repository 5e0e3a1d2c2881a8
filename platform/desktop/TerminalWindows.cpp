/*
 * Recognizes a terminal emulator by comparing each of a window's class names with a fixed list,
 * whole name against whole name; a window without names is no terminal.
 */
#include "platform/desktop/TerminalWindows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace TerminalWindows {

namespace {

// The array size must equal the number of names: a larger one would add empty entries, which match
// an empty class name.
constexpr std::array<std::string_view, 22> kTerminals{
    "xterm",          "uxterm",        "rxvt",       "urxvt",      "gnome-terminal", "konsole",
    "xfce4-terminal", "mate-terminal", "lxterminal", "terminator", "tilix",          "kitty",
    "alacritty",      "wezterm",       "foot",       "st",         "qterminal",      "sakura",
    "terminology",    "guake",         "tilda",      "yakuake"};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

bool IsTerminal(const std::vector<std::string>& windowClass) {
    return std::ranges::any_of(windowClass, [](const std::string& name) {
        return std::ranges::any_of(kTerminals, [&](std::string_view terminal) {
            return equalIgnoringCase(name, terminal);
        });
    });
}

} // namespace TerminalWindows
