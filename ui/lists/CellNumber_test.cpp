/*
 * Runs CellNumber over a table of texts with blanks, signs, missing digits and values beyond both
 * ends of the range.
 */
#include "ui/lists/CellNumber.h"

#include <gtest/gtest.h>

TEST(CellNumber, LeadingDecimalIntegerSaturated) {
    // The smallest value is written as a subtraction because 2147483648 does not fit an int.
    const struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"  7x", 7},
        {"-5", -5},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999", -2147483647 - 1},
        {"-", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellNumber(c.text), c.value) << c.text;
}
