#include "core/text/streams/TextConverter.h"

#include "core/text/encodings/EncodingServer.h"

#include <gtest/gtest.h>

#include <array>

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
        EXPECT_STREQ(converter.ErrorName(), "U_ILLEGAL_ARGUMENT_ERROR");
    }
}
