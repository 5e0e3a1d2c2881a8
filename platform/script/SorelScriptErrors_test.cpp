/*
 * Checks the message lookup for numbers inside the table, in its gap, and outside both of its
 * ends.
 */
#include "platform/script/SorelScriptErrors.h"

#include <gtest/gtest.h>

TEST(GetSorelScriptErrorMessage, KnownAndUnknownNumbers) {
    EXPECT_EQ(GetSorelScriptErrorMessage(11), "Undefined identifier.");
    EXPECT_EQ(GetSorelScriptErrorMessage(1), "Syntax does not make sense.");
    EXPECT_EQ(GetSorelScriptErrorMessage(32), "Can't use \"Self\" keyword outside of a class.");
    EXPECT_EQ(GetSorelScriptErrorMessage(42),
              "Can't use \"Super\" keyword in a class that has no parent.");
    for (int32_t number : {-1, 0, 36, 37, 38, 39, 43, 1000})
        EXPECT_EQ(GetSorelScriptErrorMessage(number), "") << number;
    int known = 0;
    // Counting the non-empty texts for 0 to 99 notices an entry lost or added, which the samples
    // above could miss.
    for (int32_t number = 0; number < 100; ++number)
        known += GetSorelScriptErrorMessage(number).empty() ? 0 : 1;
    EXPECT_EQ(known, 38);
}
