/*
 * Checks the headings, the row count and sample rows of a freshly made chart.
 */
#include "ui/encodings/cAsciiChart.h"

#include <gtest/gtest.h>

TEST(cAsciiChart, OneRowPerCodeWithNamesForTheControlCodesAndSpace) {
    cAsciiChart chart;
    ASSERT_EQ(chart.columnCount(), 3);
    EXPECT_EQ(chart.headerItem()->text(0), "Decimal");
    EXPECT_EQ(chart.headerItem()->text(1), "Character");
    EXPECT_EQ(chart.headerItem()->text(2), "Notes");
    ASSERT_EQ(chart.topLevelItemCount(), 128);
    // The samples sit at the edges: 0 and 32 are the first and last named codes, 33 the first
    // without a name and 127 the last row.
    struct Case {
        int code;
        QString character, note;
    } cases[] = {
        {0, QString(QChar(0)), "Null"},
        {13, "\r", "Carriage return"},
        {21, "\x15", "Neg. acknowledge"},
        {31, "\x1F", "Unit separator"},
        {32, " ", "Space"},
        {33, "!", ""},
        {65, "A", ""},
        {127, "\x7F", ""},
    };
    for (const auto& c : cases) {
        // The code serves as the row index, so the order is checked too.
        const QTreeWidgetItem* row = chart.topLevelItem(c.code);
        EXPECT_EQ(row->text(0), QString::number(c.code));
        EXPECT_EQ(row->text(1), c.character) << c.code;
        EXPECT_EQ(row->text(2), c.note) << c.code;
    }
}
