#include "TextConverter.h"

#include "TextStreamErrors.h"

#include <unicode/ucnv_cb.h>

#include <string>
#include <unicode/utypes.h>

namespace {

bool isConversionFault(UConverterCallbackReason reason) {
    return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

void replaceAndCount(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode* error) {
    if (!isConversionFault(reason))
        return;
    static const UChar kReplacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
    ++*static_cast<int32_t*>(const_cast<void*>(context));
}

// Leaving the error in place stops the conversion.
void noteInvalidUtf8(const void* context, UConverterToUnicodeArgs*, const char*, int32_t,
                     UConverterCallbackReason reason, UErrorCode*) {
    if (isConversionFault(reason))
        *static_cast<bool*>(const_cast<void*>(context)) = true;
}

void noteUnencodable(const void* context, UConverterFromUnicodeArgs*, const UChar*, int32_t,
                     UChar32 codePoint, UConverterCallbackReason reason, UErrorCode*) {
    if (isConversionFault(reason))
        *static_cast<std::optional<char32_t>*>(const_cast<void*>(context)) = char32_t(codePoint);
}

} // namespace

TextConverter::Converter TextConverter::open(const char* name, const TextEncoding& encoding) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &error));
    if (U_FAILURE(error))
        TextStreamErrors::NoConverter(encoding);
    return converter;
}

TextConverter::TextConverter(const TextEncoding& encoding, Direction direction) {
    if (encoding.Converter.empty())
        TextStreamErrors::NoConverter(encoding);
    const char* other = encoding.Converter.c_str();
    from_ = open(direction == Direction::ToUtf8 ? other : "UTF-8", encoding);
    to_ = open(direction == Direction::ToUtf8 ? "UTF-8" : other, encoding);
    UErrorCode error = U_ZERO_ERROR;
    if (direction == Direction::ToUtf8) {
        ucnv_setToUCallBack(from_.get(), replaceAndCount, &replacements_, nullptr, nullptr, &error);
    } else {
        ucnv_setToUCallBack(from_.get(), noteInvalidUtf8, &invalidUtf8_, nullptr, nullptr, &error);
        ucnv_setFromUCallBack(to_.get(), noteUnencodable, &unencodable_, nullptr, nullptr, &error);
    }
}

TextConverter::Result TextConverter::Convert(const char*& source, const char* sourceEnd,
                                             char*& target, char* targetEnd, bool last) {
    UErrorCode error = U_ZERO_ERROR;
    // The pivot carries characters between calls: only the first call starts afresh.
    ucnv_convertEx(to_.get(), from_.get(), &target, targetEnd, &source, sourceEnd, pivot_.data(),
                   &pivotSource_, &pivotTarget_, pivot_.data() + pivot_.size(), !started_, last,
                   &error);
    started_ = true;
    if (error == U_BUFFER_OVERFLOW_ERROR)
        return Result::TargetFull;
    if (invalidUtf8_)
        return Result::InvalidUtf8;
    if (unencodable_)
        return Result::Unencodable;
    if (U_FAILURE(error)) {
        errorName_ = u_errorName(error);
        return Result::Failed;
    }
    return Result::SourceUsed;
}
