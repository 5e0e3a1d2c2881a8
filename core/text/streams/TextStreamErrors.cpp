/*
 * Builds the message for each failure and hands it to raise, which puts the number in front and
 * throws through Universals::ThrowError. None of these functions returns, and callers such as
 * TextConverter rely on that by placing no return after them.
 */
#include "core/text/streams/TextStreamErrors.h"

#include "common/QtText.h"
#include "common/Universals.h"
#include "core/text/encodings/EncodingDisplayName.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Counted on from 1, so kBadRange is 6 and kBlockNotUtf8 is 8. Tests expect these numbers;
// inserting one in the middle would shift those after it.
enum Number {
    kFileDoesNotExist = 1,
    kStreamNotOpened,
    kNoConverter,
    kUnencodable,
    kInvalidUtf8,
    kBadRange,
    kConversionFailed,
    kBlockNotUtf8
};

// The tab divides the number from the text.
[[noreturn]] void raise(Number number, const std::string& message) {
    Universals::ThrowError(std::to_string(number) + "\t" + message);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// What stopped the converter, in words a user can follow: ICU's names for its errors mean
// nothing to one.
const char* plainReason(UErrorCode reason) {
    switch (reason) {
    case U_MEMORY_ALLOCATION_ERROR:
        return "there was not enough memory";
    case U_TRUNCATED_CHAR_FOUND:
        return "the text ends in the middle of a character";
    case U_INVALID_CHAR_FOUND:
    case U_ILLEGAL_CHAR_FOUND:
    case U_ILLEGAL_ESCAPE_SEQUENCE:
    case U_UNSUPPORTED_ESCAPE_SEQUENCE:
        return "the text holds a sequence of bytes that the encoding does not allow";
    // Any other code gets this general reason, so the user never sees an ICU error name.
    default:
        return "the converter stopped on an error of its own";
    }
}

} // namespace

namespace TextStreamErrors {

void FileDoesNotExist() {
    raise(kFileDoesNotExist, "File does not exist.");
}

void StreamNotOpened(int code) {
    // The code is an errno value, which strerror turns into the system's own words.
    raise(kStreamNotOpened, std::string("Stream could not be opened. ") + std::strerror(code));
}

void NoConverter(const TextEncoding& encoding) {
    raise(kNoConverter, "The encoding " + quoted(EncodingDisplayName(encoding.Name)) +
                            " cannot be converted on this system.");
}

void Unencodable(char32_t character, const TextEncoding& encoding) {
    char code[16];
    // Pads to four digits and grows when needed: 0x3BC gives U+03BC, 0x1F600 gives U+1F600. Even
    // eight digits fit the 16 bytes.
    std::snprintf(code, sizeof code, "U+%04X", unsigned(character));
    raise(kUnencodable, "The character " +
                            quoted(QtText::toUtf8(QtText::fromCodePoint(character))) + " (" + code +
                            ") cannot be saved in the encoding " +
                            quoted(EncodingDisplayName(encoding.Name)) + ".");
}

void InvalidUtf8(const TextEncoding& encoding) {
    raise(kInvalidUtf8, "The text holds bytes that are not UTF-8; it cannot be saved in the "
                        "encoding " +
                            quoted(EncodingDisplayName(encoding.Name)) + ".");
}

void BadRange() {
    raise(kBadRange, "The range to save is empty or lies outside the text.");
}

void ConversionFailed(const TextEncoding& encoding, UErrorCode reason) {
    // The reason is a clause without a full stop, which is added here.
    raise(kConversionFailed, "The text could not be converted in the encoding " +
                                 quoted(EncodingDisplayName(encoding.Name)) + ": " +
                                 plainReason(reason) + ".");
}

} // namespace TextStreamErrors

namespace TextStreamErrors {

void BlockNotUtf8(const TextEncoding& encoding) {
    raise(kBlockNotUtf8, "A text buffer holds UTF-8, not the encoding " +
                             quoted(EncodingDisplayName(encoding.Name)) + ".");
}

} // namespace TextStreamErrors
