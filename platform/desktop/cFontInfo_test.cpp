/*
 * Compares the metrics with Qt's own measure of the same font instead of fixed pixel numbers, so
 * the expectations follow the fonts installed. It also tests the font building that RetrieveInfo
 * relies on, calling DesktopFonts::FontFor directly for its size limits and its fallback family.
 */
#include "platform/desktop/cFontInfo.h"

#include "platform/desktop/DesktopFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <gtest/gtest.h>

TEST(cFontInfo, AnswersZeroUntilMeasured) {
    cFontInfo info;
    EXPECT_EQ(info.GetAscent(), 0);
    EXPECT_EQ(info.GetHeight(), 0);
    EXPECT_EQ(info.GetDescent(), 0);
    EXPECT_EQ(info.GetInternalLeading(), 0);
    EXPECT_EQ(info.GetExternalLeading(), 0);
    EXPECT_EQ(info.GetAverageWidth(), 0);
    EXPECT_EQ(info.GetMaxWidth(), 0);
}

TEST(cFontInfo, MeasuresTheFontAsTheProgramAppliesIt) {
    cFontInfo info;
    info.Name = "System";
    info.Size = 14;
    info.Bold = true;
    info.Italic = true;
    ASSERT_TRUE(info.RetrieveInfo());
    const QFontMetrics metrics(DesktopFonts::FontFor("System", 14, {.Bold = true, .Italic = true}));
    EXPECT_EQ(info.GetAscent(), metrics.ascent());
    EXPECT_EQ(info.GetDescent(), metrics.descent());
    EXPECT_EQ(info.GetHeight(), info.GetAscent() + info.GetDescent());
    EXPECT_EQ(info.GetInternalLeading(), 0);
    EXPECT_EQ(info.GetExternalLeading(), metrics.leading());
    EXPECT_EQ(info.GetAverageWidth(), metrics.horizontalAdvance(QLatin1Char('x')));
    EXPECT_EQ(info.GetMaxWidth(), metrics.maxWidth());
    // The comparisons above would also hold if every metric were zero; this one rules that out.
    EXPECT_GT(info.GetHeight(), 0);

    // Measuring again must replace the values, not add to them.
    const int32_t height = info.GetHeight();
    ASSERT_TRUE(info.RetrieveInfo());
    EXPECT_EQ(info.GetHeight(), height);
}

TEST(DesktopFonts, SizesAreBoundedAndUnknownFamiliesAreTheSystemFont) {
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    struct Case {
        std::string name;
        double points;
        double applied;
    };
    // Sizes are held between 6 and 144 points: 100000 becomes 144, while 0, -3 and 5.5 become 6.
    // 12 and the limit 144 pass unchanged.
    const Case cases[] = {{"System", 12, 12}, {"", 100000, 144},    {"No Such Family 7", 0, 6},
                          {"System", -3, 6},  {"System", 144, 144}, {"System", 5.5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFont font = DesktopFonts::FontFor(c.name, c.points, {.Underline = true});
        EXPECT_EQ(font.pointSizeF(), c.applied);
        EXPECT_EQ(font.family(), system);
        EXPECT_TRUE(font.underline());
    }
}
