#include "platform/script/ScriptText.h"

#include <QChar>
#include <QString>

#include <vector>

namespace ScriptText {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool hasAsciiLetter(std::string_view text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
    return false;
}

// Decodes one character at offset; a malformed sequence yields its first byte alone.
char32_t decodeAt(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length <= 1 || offset + size_t(length) > text.size()) {
        ++offset;
        return lead;
    }
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[offset + size_t(i)]);
        if (!isContinuation(next)) {
            ++offset;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    offset += size_t(length);
    return code;
}

// The case-folded character at offset, which moves past it. A malformed byte folds to a value
// beyond every code point, so that it matches only the same malformed byte.
char32_t foldAt(std::string_view text, size_t& offset) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
        ++offset;
        return char32_t(asciiLower(char(byte)));
    }
    const size_t start = offset;
    const char32_t code = decodeAt(text, offset);
    if (offset == start + 1)
        return 0x110000 + code;
    return QChar::toCaseFolded(code);
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

int64_t CharCount(std::string_view text) {
    int64_t count = 0;
    for (char c : text)
        count += !isContinuation(static_cast<unsigned char>(c));
    return count;
}

size_t ByteOffset(std::string_view text, int64_t charIndex) {
    size_t offset = 0;
    for (int64_t seen = -1; offset < text.size(); ++offset) {
        if (!isContinuation(static_cast<unsigned char>(text[offset])) && ++seen == charIndex)
            return offset;
    }
    return text.size();
}

size_t SkipForward(std::string_view text, size_t byteOffset, int64_t count) {
    size_t offset = byteOffset;
    for (; count > 0 && offset < text.size(); --count) {
        ++offset;
        while (offset < text.size() && isContinuation(static_cast<unsigned char>(text[offset])))
            ++offset;
    }
    return offset;
}

size_t SkipBackward(std::string_view text, size_t byteOffset, int64_t count) {
    size_t offset = byteOffset;
    for (; count > 0 && offset > 0; --count) {
        --offset;
        while (offset > 0 && isContinuation(static_cast<unsigned char>(text[offset])))
            --offset;
    }
    return offset;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) {
            const char x = asciiLower(a[i]);
            const char y = asciiLower(b[i]);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }
    return toQString(a).compare(toQString(b), Qt::CaseInsensitive);
}

Match FindIgnoringCase(std::string_view text, std::string_view needle, size_t from) {
    if (from > text.size())
        return {};
    if (needle.empty())
        return {from, 0};
    // Only letters change with case, and no other character folds to an ASCII non-letter.
    if (!hasAsciiLetter(needle) && IsAscii(needle)) {
        const size_t at = text.find(needle, from);
        return at == std::string_view::npos ? Match{} : Match{at, needle.size()};
    }
    std::vector<char32_t> pin;
    for (size_t offset = 0; offset < needle.size();)
        pin.push_back(foldAt(needle, offset));
    // Each character start is tried in turn; the match's length is measured in the text.
    for (size_t at = from; at < text.size();) {
        size_t end = at;
        size_t i = 0;
        while (i < pin.size() && end < text.size() && foldAt(text, end) == pin[i])
            ++i;
        if (i == pin.size())
            return {at, end - at};
        at = SkipForward(text, at, 1);
    }
    return {};
}

std::string Uppercase(std::string_view text) {
    return toUtf8(toQString(text).toUpper());
}

std::string Lowercase(std::string_view text) {
    return toUtf8(toQString(text).toLower());
}

std::string Titlecase(std::string_view text) {
    QString result = toQString(text).toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i];
        if (c.isLetterOrNumber() || c == u'\'') {
            if (wordStart && c.isLetter() && !c.isSurrogate())
                result[i] = c.toTitleCase();
            wordStart = false;
        } else if (!c.isMark()) {
            wordStart = true;
        }
    }
    return toUtf8(result);
}

std::string_view Trim(std::string_view text, TrimSides sides) {
    size_t begin = 0;
    size_t end = text.size();
    if (sides != TrimSides::Right)
        while (begin < end && isBlank(text[begin]))
            ++begin;
    if (sides != TrimSides::Left)
        while (end > begin && isBlank(text[end - 1]))
            --end;
    return text.substr(begin, end - begin);
}

void AppendCodePoint(std::string& out, int64_t codePoint) {
    if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = 0xFFFD;
    const auto c = uint32_t(codePoint);
    if (c < 0x80) {
        out += char(c);
        return;
    }
    char bytes[4];
    size_t length;
    if (c < 0x800) {
        bytes[0] = char(0xC0 | (c >> 6));
        length = 2;
    } else if (c < 0x10000) {
        bytes[0] = char(0xE0 | (c >> 12));
        length = 3;
    } else {
        bytes[0] = char(0xF0 | (c >> 18));
        length = 4;
    }
    for (size_t i = 1; i < length; ++i)
        bytes[i] = char(0x80 | ((c >> (6 * (length - 1 - i))) & 0x3F));
    out.append(bytes, length);
}

int64_t FirstCodePoint(std::string_view text) {
    if (text.empty())
        return 0;
    size_t offset = 0;
    return decodeAt(text, offset);
}

} // namespace ScriptText
