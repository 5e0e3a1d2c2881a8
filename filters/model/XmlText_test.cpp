// Stored dates as the program writes them and as hand edits leave them.
#include "filters/model/XmlText.h"

#include <gtest/gtest.h>

namespace {

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The texts of full length exercise the digit reader, including the one whose blanks must be
// trimmed first; the date alone has to reach Qt's parser. February 29 is accepted for 2024 but not
// for 2023, and year 0 is refused because QDate has no such year.
TEST(XmlText, DatesAreReadInTheSqlFormOrAsADateAlone) {
    const struct {
        const char* text;
        std::optional<QDateTime> read;
    } cases[] = {
        {"2024-05-06 07:08:09", local(2024, 5, 6, 7, 8, 9)},
        {" \t2024-05-06 07:08:09\r\n", local(2024, 5, 6, 7, 8, 9)},
        {"2024-02-29 23:59:59", local(2024, 2, 29, 23, 59, 59)},
        {"1999-12-31 00:00:00", local(1999, 12, 31)},
        {"2024-05-06", local(2024, 5, 6)},
        {"2023-02-29 12:00:00", std::nullopt},
        {"2024-13-01 12:00:00", std::nullopt},
        {"2024-05-06 24:00:00", std::nullopt},
        {"2024-05-06 07:60:00", std::nullopt},
        {"2024-05-06T07:08:09", std::nullopt},
        {"2024-05-06 07:08", std::nullopt},
        {"0000-01-01 00:00:00", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<QDateTime> read = XmlText::ParseDateTime(c.text);
        // Stops the test on a mismatch, so checking read below is enough to dereference both
        // optionals.
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read, *c.read) << c.text;
        }
    }
}

// The samples hold whole seconds, since the written form has no milliseconds to bring back.
TEST(XmlText, ADateWrittenIsReadBackAsItWas) {
    for (const QDateTime& date :
         {local(2024, 5, 6, 7, 8, 9), local(1970, 1, 1), local(2038, 1, 19, 3, 14, 7)})
        EXPECT_EQ(XmlText::ParseDateTime(XmlText::DateTimeText(date)), date)
            << XmlText::DateTimeText(date);
}

} // namespace
