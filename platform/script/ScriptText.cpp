#include "platform/script/ScriptText.h"

#include "platform/script/ScriptFail.h"
#include "platform/script/ScriptMemory.h"
#include "platform/script/SorelScriptErrors.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace ScriptText {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The characters that start among eight bytes: those that are not continuation bytes.
int64_t startsInWord(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    // A continuation byte has its top bit set and the next one clear.
    const uint64_t continuations = (word & ~(word << 1) & 0x8080808080808080u) >> 7;
    // One bit a byte, summed into the top byte by the multiplication.
    return 8 - int64_t((continuations * 0x0101010101010101u) >> 56);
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

// Decodes one character at offset; a sequence that is not well-formed UTF-8 (overlong, a
// surrogate, past U+10FFFF, cut short) yields its first byte alone.
char32_t decodeAt(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t start = offset;
    UChar32 code = 0;
    // The step reads at most four bytes, so the window past the offset needs no wider index.
    const int32_t window = int32_t(std::min<size_t>(text.size() - start, 4));
    int32_t step = 0;
    U8_NEXT(bytes + start, step, window, code);
    if (code < 0) {
        offset = start + 1;
        return lead;
    }
    offset = start + size_t(step);
    return char32_t(code);
}

// Full case folding (one character may fold to up to three), character by character: Unicode
// folding needs no context. A byte that is not part of a well-formed character folds to a value
// beyond every code point, so that it matches only the same byte.
class FoldedCharacters {
public:
    explicit FoldedCharacters(std::string_view text, size_t offset = 0)
        : text_(text), offset_(offset) {}

    // The next folded code point, or false at the end of the text.
    bool Next(char32_t& code) {
        if (next_ == count_ && !foldNextCharacter())
            return false;
        code = folded_[next_++];
        return true;
    }
    // Whether every code point of the characters read so far has been handed out, so that the
    // reader stands between two characters of the text.
    bool AtCharacterEdge() const { return next_ == count_; }
    size_t Offset() const { return offset_; }

private:
    bool foldNextCharacter() {
        if (offset_ >= text_.size())
            return false;
        next_ = 0;
        count_ = 1;
        const auto byte = static_cast<unsigned char>(text_[offset_]);
        if (byte < 0x80) {
            ++offset_;
            folded_[0] = char32_t(asciiLower(char(byte)));
            return true;
        }
        const size_t start = offset_;
        const char32_t code = decodeAt(text_, offset_);
        if (offset_ == start + 1) {
            folded_[0] = 0x110000 + code;
            return true;
        }
        char16_t unit[2];
        int32_t length = 0;
        U16_APPEND_UNSAFE(unit, length, code);
        char16_t fold[8];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t foldLength = icu::CaseMap::fold(U_FOLD_CASE_DEFAULT, unit, length, fold,
                                                      int32_t(std::size(fold)), nullptr, status);
        if (U_FAILURE(status)) {
            folded_[0] = code;
            return true;
        }
        count_ = 0;
        for (int32_t i = 0; i < foldLength;) {
            UChar32 c;
            U16_NEXT_UNSAFE(fold, i, c);
            folded_[count_++] = char32_t(c);
        }
        return true;
    }

    std::string_view text_;
    size_t offset_;
    char32_t folded_[3] = {};
    size_t next_ = 0;
    size_t count_ = 0;
};

// The text under one of ICU's full case mappings of UTF-8, which copies bytes that are not
// well-formed through unchanged.
template <class Mapping> std::string mapped(std::string_view text, Mapping mapping) {
    ScriptMemory::CheckTextSize(text.size());
    std::string out;
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    mapping(icu::StringPiece(text.data(), int32_t(text.size())), sink, status);
    // A mapping fails only when its result passes the longest text ICU can hold.
    if (U_FAILURE(status))
        ScriptFail(ScriptRuntimeErrors::kOutOfRange, "The text is too long.");
    ScriptMemory::CheckTextSize(out.size());
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

bool IsAscii(std::string_view text) {
    // Four words at a time: a byte of a character beyond ASCII has its high bit set.
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const char* bytes = text.data();
    size_t at = 0;
    for (; at + 32 <= text.size(); at += 32) {
        uint64_t words[4];
        std::memcpy(words, bytes + at, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits)
            return false;
    }
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        if (word & kHighBits)
            return false;
    }
    for (; at < text.size(); ++at)
        if (static_cast<unsigned char>(bytes[at]) >= 0x80)
            return false;
    return true;
}

int64_t CharCount(std::string_view text) {
    int64_t count = 0;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8)
        count += startsInWord(text.data() + at);
    for (; at < text.size(); ++at)
        count += !isContinuation(static_cast<unsigned char>(text[at]));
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

// Both skips pass eight bytes at a time while the characters they hold are fewer than the ones
// still to pass.
size_t SkipForward(std::string_view text, size_t byteOffset, int64_t count) {
    if (count <= 0 || byteOffset >= text.size())
        return byteOffset;
    size_t at = byteOffset + 1;
    for (int64_t starts; at + 8 <= text.size() && (starts = startsInWord(text.data() + at)) < count;
         at += 8)
        count -= starts;
    for (; at < text.size(); ++at)
        if (!isContinuation(static_cast<unsigned char>(text[at])) && --count == 0)
            return at;
    return text.size();
}

size_t SkipBackward(std::string_view text, size_t byteOffset, int64_t count) {
    if (count <= 0)
        return byteOffset;
    size_t at = byteOffset;
    for (int64_t starts; at >= 8 && (starts = startsInWord(text.data() + at - 8)) < count; at -= 8)
        count -= starts;
    while (at > 0)
        if (!isContinuation(static_cast<unsigned char>(text[--at])) && --count == 0)
            return at;
    return 0;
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
    FoldedCharacters left(a), right(b);
    for (;;) {
        char32_t x = 0, y = 0;
        const bool more = left.Next(x);
        if (more != right.Next(y))
            return more ? 1 : -1;
        if (!more)
            return 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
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
    FoldedCharacters folded(needle);
    for (char32_t code = 0; folded.Next(code);)
        pin.push_back(code);
    // Each character start is tried in turn; a match begins and ends between characters of the
    // text (a needle "s" does not match inside the "ss" of a sharp s), and its length is
    // measured in the text.
    for (size_t at = from; at < text.size(); at = SkipForward(text, at, 1)) {
        FoldedCharacters candidate(text, at);
        size_t i = 0;
        for (char32_t code = 0; i < pin.size() && candidate.Next(code) && code == pin[i];)
            ++i;
        if (i == pin.size() && candidate.AtCharacterEdge())
            return {at, candidate.Offset() - at};
    }
    return {};
}

std::string Uppercase(std::string_view text) {
    return mapped(text, [](icu::StringPiece piece, icu::ByteSink& sink, UErrorCode& status) {
        icu::CaseMap::utf8ToUpper("", 0, piece, sink, nullptr, status);
    });
}

std::string Lowercase(std::string_view text) {
    return mapped(text, [](icu::StringPiece piece, icu::ByteSink& sink, UErrorCode& status) {
        icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status);
    });
}

std::string Titlecase(std::string_view text) {
    // A word is a run of letters, digits and apostrophes, with the marks that follow them; one
    // that begins with a letter is title-cased from that letter to the next word's, the text
    // before the first such word is lower-cased.
    return mapped(text, [text](icu::StringPiece, icu::ByteSink& sink, UErrorCode& status) {
        const auto mapPiece = [&](size_t begin, size_t end, bool title) {
            const icu::StringPiece piece(text.data() + begin, int32_t(end - begin));
            if (title)
                icu::CaseMap::utf8ToTitle(
                    "", U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT, nullptr, piece,
                    sink, nullptr, status);
            else
                icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status);
        };
        size_t pieceStart = 0;
        bool title = false;
        bool wordStart = true;
        for (size_t offset = 0; offset < text.size();) {
            const size_t start = offset;
            const char32_t code = decodeAt(text, offset);
            const bool character = offset > start + 1 || code < 0x80;
            const int32_t category = character ? U_GET_GC_MASK(UChar32(code)) : 0;
            if ((category & (U_GC_L_MASK | U_GC_N_MASK)) != 0 || code == U'\'') {
                if (wordStart && (category & U_GC_L_MASK) != 0) {
                    mapPiece(pieceStart, start, title);
                    pieceStart = start;
                    title = true;
                }
                wordStart = false;
            } else if ((category & U_GC_M_MASK) == 0) {
                wordStart = true;
            }
        }
        mapPiece(pieceStart, text.size(), title);
    });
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
