/*
 * Checks how the two forms of ThrowError build the number and message of the exception.
 */
#include "Universals.h"

#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

// Returns the exception for inspection; when nothing is thrown the test fails and gets number -1,
// which no case expects.
RuntimeException caught(const auto& raise) {
    try {
        raise();
    } catch (const RuntimeException& e) {
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return RuntimeException(-1, "");
}

} // namespace

TEST(ThrowError, SplitsNumberAndMessageAtOneTab) {
    // Three fields keep the whole text as message, while a first field that is no number gives 0
    // and only the second field.
    struct Case {
        const char* text;
        int32_t number;
        const char* message;
    } cases[] = {
        {"2\tosMemoryBlock Error: Block is not free.", 2, "osMemoryBlock Error: Block is not free."},
        {"plain message", 0, "plain message"},
        {"1\ttwo\ttabs", 0, "1\ttwo\ttabs"},
        {"x\tnot a number", 0, "not a number"},
    };
    for (const auto& c : cases) {
        const auto e = caught([&] { Universals::ThrowError(c.text); });
        EXPECT_EQ(e.ErrorNumber, c.number) << c.text;
        EXPECT_EQ(e.Message(), c.message) << c.text;
    }
}

TEST(ThrowError, ListFormJoinsWithCrLf) {
    const auto e = caught([] { Universals::ThrowError(7, {"first", "second"}); });
    EXPECT_EQ(e.ErrorNumber, 7);
    EXPECT_EQ(e.Message(), "first\r\nsecond");
}
