#include "core/text/streams/TextConverter.h"

#include "core/text/encodings/EncodingServer.h"
#include "core/text/streams/TextStreamErrors.h"
#include "platform/runtime/RuntimeException.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

// No input makes ICU fail for a reason of its own, but a caller must never take such a failure
// for the end of the text: a source range that ends before it begins provokes one.
TEST(TextConverter, AFailureOfTheConverterIsNeverTakenForTheEnd) {
    for (const auto direction :
         {TextConverter::Direction::ToUtf8, TextConverter::Direction::FromUtf8}) {
        TextConverter converter(*EncodingServer::GetEncodingByName("ShiftJIS"), direction);
        const char text[] = "abc";
        const char* source = text + 2;
        std::array<char, 16> out{};
        char* target = out.data();
        EXPECT_EQ(converter.Convert(source, text, target, out.data() + out.size(), true),
                  TextConverter::Result::Failed);
        EXPECT_EQ(converter.Failure(), U_ILLEGAL_ARGUMENT_ERROR);
    }
}

// What the user reads when a converter fails: a reason in plain words and the encoding by its
// display name, never the converter's own name for the error.
TEST(TextConverter, AFailureIsToldInPlainWords) {
    const std::pair<UErrorCode, std::string> reasons[] = {
        {U_MEMORY_ALLOCATION_ERROR, "there was not enough memory"},
        {U_TRUNCATED_CHAR_FOUND, "the text ends in the middle of a character"},
        {U_ILLEGAL_CHAR_FOUND,
         "the text holds a sequence of bytes that the encoding does not allow"},
        {U_ILLEGAL_ARGUMENT_ERROR, "the converter stopped on an error of its own"},
    };
    for (const auto& [code, reason] : reasons) {
        try {
            TextStreamErrors::ConversionFailed(*EncodingServer::GetEncodingByName("ShiftJIS"),
                                               code);
            ADD_FAILURE() << u_errorName(code) << " raised nothing";
        } catch (const RuntimeException& e) {
            EXPECT_EQ(e.Message(),
                      "The text could not be converted in the encoding \"Shift JIS\": " + reason +
                          ".")
                << u_errorName(code);
        }
    }
}
