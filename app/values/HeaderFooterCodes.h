// What a header or footer shows at its left, centre or right. A code is the row of the Page
// Layout dialog's popups that chooses it; separator rows cannot be chosen, and a code outside
// the table prints nothing.
#pragma once

#include <array>
#include <cstdint>

namespace HeaderFooterCodes {

constexpr int32_t kNone = 0;
constexpr int32_t kPageNumber = 2;
constexpr int32_t kTitle = 3;
constexpr int32_t kCurrentDate = 5;
constexpr int32_t kCurrentTime = 6;
constexpr int32_t kDateCreated = 8;
constexpr int32_t kTimeCreated = 9;
constexpr int32_t kDateModified = 11;
constexpr int32_t kTimeModified = 12;

// The popup rows by code; "-" is a separator (codes 1, 4, 7 and 10).
constexpr std::array<const char*, 13> kPopupRows = {
    "None",         "-", "Page Number",  "Title",        "-", "Current Date",
    "Current Time", "-", "Date Created", "Time Created", "-", "Date Modified",
    "Time Modified"};

} // namespace HeaderFooterCodes
