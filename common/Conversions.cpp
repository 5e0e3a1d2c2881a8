/*
 * Turns numbers, characters, times, paths and versions into text, and typed text into whole
 * numbers. No function keeps state between calls. The integer form of ToStr also writes the
 * numbers in code point lists and version texts, while doubles go through std::to_chars, which
 * does not depend on the locale.
 */
#include "common/Conversions.h"

#include "common/QtText.h"
#include "common/StringExt.h"

#include <QDateTime>

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace Universals {

namespace {

constexpr int kFractionDigits = 17;
constexpr size_t kLongestFolders = 4;

} // namespace

std::string ToStr(int32_t value) {
    return std::to_string(value);
}

// Blanks go first, then one sign, and what is left must be digits: " -3 " becomes "-3", then
// magnitude 3 with negative set, giving -3. As only one sign is taken, "--1" fails at its second
// "-".
std::optional<int32_t> ReadWholeNumber(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Accumulated as a magnitude in 64 bits, which the digit limit keeps from overflowing.
    constexpr int64_t kLargestMagnitude = int64_t(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the magnitude is at most 2147483648 before the next
        // multiplication, however long the text is. That bound is one above INT32_MAX to let
        // -2147483648 through; the test after the loop refuses it without a minus.
        if (magnitude > kLargestMagnitude)
            return std::nullopt;
    }
    if (!negative && magnitude > INT32_MAX)
        return std::nullopt;
    return int32_t(negative ? -magnitude : magnitude);
}

std::string ToStr(double value) {
    // The shortest text that reads back as the value, unless it needs more fraction digits
    // than the format shows; then it is rounded to them.
    std::array<char, 400> buffer{};
    // The buffer holds every finite double in fixed form, which needs about 310 digits before the
    // point or about 325 after it.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string text(buffer.data(), end);
    const size_t point = text.find('.');
    // Counts the characters after the point. 1.0 / 3.0 has 16 and stays as it is; 7.6e-17 has 18
    // and is rounded to 0.00000000000000008.
    if (point != std::string::npos && text.size() - point - 1 > size_t(kFractionDigits)) {
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                            std::chars_format::fixed, kFractionDigits)
                  .ptr;
        text.assign(buffer.data(), end);
        // Rounding to a fixed count pads with zeros: 1e-20 becomes "0." and 17 zeros. The loop
        // stops at the point at the latest, which is then dropped too.
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // Reached by negative zero and by small negative values that rounded to zero, such as -1e-20.
    if (text == "-0")
        text = "0";
    return text;
}

std::string ToUTFCodeString(std::string_view text) {
    std::string codes;
    for (const int32_t code : StringExt::AscList(text))
        codes.append(ToStr(code)).append(" ");
    return codes;
}

bool PointInRect(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom, int32_t right) {
    // With right equal to left, or bottom equal to top, no point is inside.
    return left <= x && x < right && top <= y && y < bottom;
}

std::string CurrentFileSafeDateTime() {
    return QtText::toUtf8(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
}

std::string GetShortLocation(std::string_view path) {
    const size_t last = path.rfind('/');
    if (last == std::string_view::npos)
        return std::string(path);
    std::string_view folders = path.substr(0, last + 1);
    std::string shortened;
    if (folders.front() == '/') {
        shortened = "/";
        folders.remove_prefix(1);
    }
    std::vector<std::string_view> names;
    // The folder part ends with "/", so find succeeds for each name. Without that last slash, npos
    // + 1 would set start back to 0 and the loop would not end.
    for (size_t start = 0; start < folders.size();) {
        const size_t slash = folders.find('/', start);
        names.push_back(folders.substr(start, slash - start));
        start = slash + 1;
    }
    // "/a/b/c/d/f.txt" has four folders and stays "/a/b/c/d/"; a fifth folder "e" gives
    // "/a/b/.../e/". For "/f.txt" there are no names and "/" alone remains.
    if (names.size() <= kLongestFolders)
        return shortened.append(folders);
    for (const std::string_view name : {names[0], names[1], std::string_view("..."), names.back()})
        shortened.append(name).append("/");
    return shortened;
}

std::string VersionString(const AppVersion& version, bool withStage) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of operator+.
    std::string text = ToStr(version.Major);
    text.append(".").append(ToStr(version.Minor));
    if (version.Fix > 0)
        text.append(".").append(ToStr(version.Fix));
    if (withStage) {
        // An unknown stage drops only the letter; the number still follows, so 3.1 with stage 'x'
        // and 7 reads "3.17".
        if (version.Stage == 'd' || version.Stage == 'a' || version.Stage == 'b' ||
            version.Stage == 'f')
            text += version.Stage;
        text += ToStr(version.NonRelease);
    }
    return text;
}

} // namespace Universals
