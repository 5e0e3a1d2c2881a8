/*
 * Converts pieces of text through one of two engines, chosen once in the constructor: a
 * single-byte table when the encoding has one, otherwise a pair of ICU converters joined by a
 * UTF-16 pivot buffer. Convert moves the caller's source and target pointers forward and says why
 * it stopped, so after TargetFull the caller empties the target and calls again with the source
 * where it stands. State that must outlive a call, such as a character cut in two or the pivot's
 * contents, stays in the object, so one object serves one text from start to end. The ICU
 * callbacks report by writing into the object's members.
 */
#include "core/text/streams/TextConverter.h"

#include "common/Utf8Text.h"
#include "core/text/encodings/DosCodePages.h"
#include "core/text/encodings/ProgramConverters.h"
#include "core/text/streams/TextStreamErrors.h"

#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <string>
#include <unicode/utypes.h>

namespace {

// ICU also calls the callbacks when a converter is reset, closed or cloned; those calls must
// neither count nor note anything.
bool isConversionFault(UConverterCallbackReason reason) {
    return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

// Runs once for each faulty sequence, so the count is of sequences and not of bytes. The context
// is the converter object's replacements_.
void replaceAndCount(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* error) {
    if (!isConversionFault(reason))
        return;
    static const UChar kReplacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    // The write does nothing while an error is set, so the error is cleared first; that also lets
    // the conversion go on.
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
    ++*static_cast<int32_t*>(const_cast<void*>(context));
}

// Leaving the error in place stops the conversion.
void noteInvalidUtf8(const void* context, UConverterToUnicodeArgs*, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode*) {
    if (isConversionFault(reason))
        *static_cast<bool*>(const_cast<void*>(context)) = true;
}

// The error stays set here too, so the first character without a counterpart ends the conversion
// and is the one remembered.
void noteUnencodable(const void* context, UConverterFromUnicodeArgs*, const UChar*, int32_t,
                     UChar32 codePoint, UConverterCallbackReason reason, UErrorCode*) {
    if (isConversionFault(reason))
        *static_cast<std::optional<char32_t>*>(const_cast<void*>(context)) = char32_t(codePoint);
}

// The length of the UTF-8 sequence a byte begins; 1 for a byte that begins none.
size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    // 0xC0 and 0xC1 count as 1 because they could only begin overlong forms.
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
}

// The longest UTF-8 form of a character the tables decode to: all lie in the Basic Multilingual
// Plane.
constexpr ptrdiff_t kLongestTableCharacter = 3;

// Needs room for three bytes and has no four-byte form. U+20AC gives 0xE0 | 2, 0x80 | 0x02 and
// 0x80 | 0x2C, that is E2 82 AC.
char* putUtf8(char32_t character, char* out) {
    if (character < 0x80) {
        *out++ = char(character);
    } else if (character < 0x800) {
        *out++ = char(0xC0 | (character >> 6));
        *out++ = char(0x80 | (character & 0x3F));
    } else {
        *out++ = char(0xE0 | (character >> 12));
        *out++ = char(0x80 | ((character >> 6) & 0x3F));
        *out++ = char(0x80 | (character & 0x3F));
    }
    return out;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

} // namespace

// The encoding serves only the error message; a failure leaves by exception, so callers need not
// check the result.
TextConverter::Converter TextConverter::open(const char* name, const TextEncoding& encoding) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ProgramConverters::Open(name, &error));
    if (U_FAILURE(error))
        TextStreamErrors::NoConverter(encoding);
    return converter;
}

TextConverter::TextConverter(const TextEncoding& encoding, Direction direction)
    : direction_(direction), table_(DosCodePages::TableFor(encoding)) {
    // With a table both ICU converters stay null, so convertWithIcu must not be called.
    if (table_)
        return;
    if (encoding.Converter.empty())
        TextStreamErrors::NoConverter(encoding);
    const char* other = encoding.Converter.c_str();
    // For Shift JIS to UTF-8, from_ reads Shift JIS and to_ writes UTF-8; the other direction
    // swaps them. When encoding, a fault in from_ therefore means bad UTF-8 and one in to_ a
    // character the encoding lacks.
    from_ = open(direction == Direction::ToUtf8 ? other : "UTF-8", encoding);
    to_ = open(direction == Direction::ToUtf8 ? "UTF-8" : other, encoding);
    UErrorCode error = U_ZERO_ERROR;
    if (direction == Direction::ToUtf8) {
        // The callbacks keep the addresses of members, so the object must stay where it is; this
        // is why copying is deleted.
        ucnv_setToUCallBack(from_.get(), replaceAndCount, &replacements_, nullptr, nullptr, &error);
    } else {
        ucnv_setToUCallBack(from_.get(), noteInvalidUtf8, &invalidUtf8_, nullptr, nullptr, &error);
        ucnv_setFromUCallBack(to_.get(), noteUnencodable, &unencodable_, nullptr, nullptr, &error);
    }
}

TextConverter::Result TextConverter::Convert(const char*& source, const char* sourceEnd,
                                             char*& target, char* targetEnd, bool last) {
    if (!table_)
        return convertWithIcu(source, sourceEnd, target, targetEnd, last);
    // Decoding needs no last flag: each byte is a whole character and nothing is held back.
    if (direction_ == Direction::ToUtf8)
        return decodeWithTable(source, sourceEnd, target, targetEnd);
    return encodeWithTable(source, sourceEnd, target, targetEnd, last);
}

TextConverter::Result TextConverter::convertWithIcu(const char*& source, const char* sourceEnd,
                                                    char*& target, char* targetEnd, bool last) {
    UErrorCode error = U_ZERO_ERROR;
    // The pivot carries characters between calls: only the first call starts afresh.
    ucnv_convertEx(to_.get(), from_.get(), &target, targetEnd, &source, sourceEnd, pivot_.data(),
                   &pivotSource_, &pivotTarget_, pivot_.data() + pivot_.size(), !started_, last,
                   &error);
    started_ = true;
    if (error == U_BUFFER_OVERFLOW_ERROR)
        return Result::TargetFull;
    // The noted faults come before the general test, because they leave an error code set as well
    // and would otherwise be reported as Failed. They are not cleared, so a converter stopped by
    // one is finished.
    if (invalidUtf8_)
        return Result::InvalidUtf8;
    if (unencodable_)
        return Result::Unencodable;
    // ICU's warnings are not failures, so a conversion ending with one still counts as SourceUsed.
    if (U_FAILURE(error)) {
        failure_ = error;
        return Result::Failed;
    }
    return Result::SourceUsed;
}

TextConverter::Result TextConverter::decodeWithTable(const char*& source, const char* sourceEnd,
                                                     char*& target, char* targetEnd) {
    for (; source < sourceEnd; ++source) {
        // Tested before the byte is consumed, so the next call resumes at it. Three bytes are
        // required even for an ASCII character, so a smaller target would never make progress.
        if (targetEnd - target < kLongestTableCharacter)
            return Result::TargetFull;
        char32_t character = table_->Decode(static_cast<unsigned char>(*source));
        if (character == SingleByteTable::kUnmapped) {
            character = kReplacementCharacter;
            ++replacements_;
        }
        target = putUtf8(character, target);
    }
    return Result::SourceUsed;
}

TextConverter::Result TextConverter::encodeWithTable(const char*& source, const char* sourceEnd,
                                                     char*& target, char* targetEnd, bool last) {
    // The held character comes before everything in this piece and must be written first.
    if (heldCount_ > 0) {
        const Result result = encodeHeld(source, sourceEnd, target, targetEnd, last);
        if (result != Result::SourceUsed)
            return result;
    }
    while (source < sourceEnd) {
        if (target == targetEnd)
            return Result::TargetFull;
        const size_t rest = size_t(sourceEnd - source);
        char32_t character;
        const size_t length = Utf8Text::Decode({source, rest}, character);
        if (length == 0) {
            // If all the bytes the lead byte calls for are there, or no more will come, the
            // sequence is wrong rather than cut. A piece ending in E2 82 has 2 of 3 bytes, so they
            // are held and wait for AC at the start of the next piece.
            if (last || rest >= sequenceLength(*source))
                return Result::InvalidUtf8;
            std::copy(source, sourceEnd, held_.begin());
            heldCount_ = rest;
            source = sourceEnd;
            return Result::SourceUsed;
        }
        const Result result = encodeCharacter(character, target);
        if (result != Result::SourceUsed)
            return result;
        // Moves on only after success, so on a failure source still points at the character that
        // caused it.
        source += length;
    }
    return Result::SourceUsed;
}

TextConverter::Result TextConverter::encodeHeld(const char*& source, const char* sourceEnd,
                                                char*& target, char* targetEnd, bool last) {
    const size_t length = sequenceLength(held_[0]);
    // A very short piece may not complete the character; the bytes then stay held for the next
    // call.
    while (heldCount_ < length && source < sourceEnd)
        held_[heldCount_++] = *source++;
    if (heldCount_ < length)
        return last ? Result::InvalidUtf8 : Result::SourceUsed;
    // The completed character stays held, so the next call finds its full length and tries again
    // without taking source bytes.
    if (target == targetEnd)
        return Result::TargetFull;
    char32_t character;
    if (Utf8Text::Decode({held_.data(), heldCount_}, character) != heldCount_)
        return Result::InvalidUtf8;
    heldCount_ = 0;
    return encodeCharacter(character, target);
}

// Callers make sure that target has room for one byte. SourceUsed here only means that the caller
// may go on.
TextConverter::Result TextConverter::encodeCharacter(char32_t character, char*& target) {
    const auto byte = table_->Encode(character);
    if (!byte) {
        unencodable_ = character;
        return Result::Unencodable;
    }
    *target++ = static_cast<char>(*byte);
    return Result::SourceUsed;
}
