// Converts a text piece by piece between one named encoding and UTF-8, with a pair of ICU
// converters or, for the IBM PC code pages, their corrected tables. A character cut at the end of
// a piece is held back and completed by the next piece, so no piece boundary ever splits one.
// Decoding replaces every invalid or unmapped byte sequence by U+FFFD and counts it; encoding stops
// at the first character the encoding cannot hold, or at bytes that are not UTF-8.
#pragma once

#include "core/text/encodings/SingleByteTable.h"
#include "core/text/encodings/TextEncoding.h"

#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class TextConverter {
public:
    enum class Direction { ToUtf8, FromUtf8 };
    // Failed: the converter reported an error of its own (Failure says which).
    enum class Result { SourceUsed, TargetFull, Unencodable, InvalidUtf8, Failed };

    // The encoding must have a converter.
    TextConverter(const TextEncoding& encoding, Direction direction);
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    // Converts from [source, sourceEnd) into [target, targetEnd), advancing both; last marks
    // the final piece of the text, after which nothing may stay held back.
    Result Convert(const char*& source, const char* sourceEnd, char*& target, char* targetEnd,
                   bool last);

    // Replacements made while decoding.
    int32_t Replacements() const { return replacements_; }
    // The character that stopped encoding with Unencodable.
    char32_t UnencodableCharacter() const { return unencodable_.value_or(0); }
    // The converter's own error after Failed.
    UErrorCode Failure() const { return failure_; }

private:
    static constexpr size_t kPivotSize = 4096;
    struct Close {
        void operator()(UConverter* converter) const { ucnv_close(converter); }
    };
    using Converter = std::unique_ptr<UConverter, Close>;
    static Converter open(const char* name, const TextEncoding& encoding);

    Result convertWithIcu(const char*& source, const char* sourceEnd, char*& target,
                          char* targetEnd, bool last);
    Result decodeWithTable(const char*& source, const char* sourceEnd, char*& target,
                           char* targetEnd);
    Result encodeWithTable(const char*& source, const char* sourceEnd, char*& target,
                           char* targetEnd, bool last);
    // Completes the character held back from the previous piece and encodes it.
    Result encodeHeld(const char*& source, const char* sourceEnd, char*& target, char* targetEnd,
                      bool last);
    // Encodes one character into the byte at target; Unencodable when the table has none.
    Result encodeCharacter(char32_t character, char*& target);

    Direction direction_;
    const SingleByteTable* table_ = nullptr;
    // The bytes of a UTF-8 character that a piece cut off, while the table encodes.
    std::array<char, 4> held_{};
    size_t heldCount_ = 0;
    Converter from_;
    Converter to_;
    std::array<UChar, kPivotSize> pivot_{};
    UChar* pivotSource_ = pivot_.data();
    UChar* pivotTarget_ = pivot_.data();
    bool started_ = false;
    int32_t replacements_ = 0;
    bool invalidUtf8_ = false;
    std::optional<char32_t> unencodable_;
    UErrorCode failure_ = U_ZERO_ERROR;
};
