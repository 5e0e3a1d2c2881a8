/*
 * Reads a leading integer digit by digit, clamping as it goes, and derives the character code from
 * that result, so unsuitable text gives a defined value instead of an error.
 */
#include "ui/lists/CellNumber.h"

#include <limits>

int32_t CellNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // One more than the largest int32_t, which is the magnitude of the smallest. Clamping to it
    // after each digit keeps the product within 64 bits.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), kLimit);
    if (negative)
        return int32_t(-value);
    return int32_t(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

char32_t CellCharacterCode(const QString& text) {
    constexpr char32_t kLastCode = 0x10FFFF;
    constexpr char32_t kReplacement = 0xFFFD;
    const int32_t code = CellNumber(text);
    if (code < 0)
        return 0;
    if (char32_t(code) > kLastCode || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return char32_t(code);
}
