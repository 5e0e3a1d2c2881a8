// The program's shared text constants: line breaks, the tab and a few symbols (UTF-8).
#pragma once

#include <string_view>

namespace Universals {

inline constexpr std::string_view scCr = "\r";
inline constexpr std::string_view vbCr = scCr;
inline constexpr std::string_view scLf = "\n";
inline constexpr std::string_view vbLf = scLf;
inline constexpr std::string_view scCrLf = "\r\n";
inline constexpr std::string_view vbCrLf = scCrLf;
inline constexpr std::string_view scTab = "\t";
inline constexpr std::string_view vbTab = scTab;
inline constexpr std::string_view scBullet = "\u2022";
inline constexpr std::string_view scSpaceNB = "\u00A0";
inline constexpr std::string_view scUpArrow = "\u2191";
inline constexpr std::string_view scDownArrow = "\u2193";
inline constexpr std::string_view scLeftArrow = "\u2190";
inline constexpr std::string_view scRightArrow = "\u2192";

} // namespace Universals
