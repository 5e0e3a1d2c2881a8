/*
 * Parses by hand, sign first and then digit by digit, giving up at the first character that breaks
 * the form.
 */
#include "DialogNumbers.h"

#include <limits>

namespace DialogNumbers {

std::optional<int32_t> ReadWholeNumber(const QString& text) {
    const QString entry = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < entry.size() && (entry[at] == '+' || entry[at] == '-'))
        negative = entry[at++] == '-';
    // Catches blank text and a sign alone, such as "-".
    if (at == entry.size())
        return std::nullopt;
    // Accumulated in 64 bits: ten digits past the limit already fail, so it never overflows.
    int64_t value = 0;
    // One above the largest positive value, so that the digits of -2147483648 get through the
    // loop.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; at < entry.size(); ++at) {
        const QChar c = entry[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > kLimit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Without a minus, 2147483648 passed the loop and is refused here.
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

} // namespace DialogNumbers
