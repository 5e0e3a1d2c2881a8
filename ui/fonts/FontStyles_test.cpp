/*
 * Checks that a style's values are bounded or replaced only in the font made from them, never in
 * the style itself, and that fonts are read back and measured accordingly. Each test starts from a
 * style or a system font, passes it through one FontStyles function and inspects the result.
 */
#include "ui/fonts/FontStyles.h"

#include "app/values/FontStyleTestSupport.h"
#include "app/values/cFontStyle.h"
#include "platform/desktop/cFontInfo.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

TEST(FontStyles, UseAppliesTheSizeWithinItsBoundsAndKeepsTheStoredValue) {
    struct Case {
        int32_t stored;
        double applied;
    };
    // Applied sizes run from 6 to 144 points: 0 and -5 are raised to 6, 100000 is lowered to 144,
    // and values inside or on the upper bound pass unchanged.
    for (const Case c :
         {Case{100000, 144}, Case{0, 6}, Case{-5, 6}, Case{14, 14}, Case{144, 144}}) {
        cFontStyle style = defaultFontStyle();
        style.SetFontSize(c.stored);
        QFont font;
        FontStyles::Use(style, font);
        EXPECT_EQ(font.pointSizeF(), c.applied) << c.stored;
        EXPECT_EQ(style.GetFontSize(), c.stored);
    }
}

TEST(FontStyles, UseTakesTheSystemFontForSystemEmptyAndUnknownFamilies) {
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const char* name : {"System", "", "No Such Family 7f3a"}) {
        cFontStyle style = defaultFontStyle();
        style.SetFontName(name);
        QFont font;
        FontStyles::Use(style, font);
        EXPECT_EQ(font.family(), system) << name;
        EXPECT_EQ(style.GetFontName(), name);
    }
}

TEST(FontStyles, UseSetsThePaintersFontWithTheFaces) {
    cFontStyle style = defaultFontStyle();
    style.SetBold(true);
    style.SetUnderline(true);
    style.SetFontSize(100000);
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter g(&image);
    FontStyles::Use(style, g);
    EXPECT_TRUE(g.font().bold());
    EXPECT_FALSE(g.font().italic());
    EXPECT_TRUE(g.font().underline());
    EXPECT_EQ(g.font().pointSizeF(), 144);
}

TEST(FontStyles, CaptureReadsTheFontBack) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A fractional size shows the truncation: 13.7 is expected back as 13.
    font.setPointSizeF(13.7);
    font.setItalic(true);
    cFontStyle style;
    FontStyles::Capture(style, font);
    EXPECT_EQ(fieldsOf(style),
              (FontStyleFields{font.family().toStdString(), 13, false, true, false}));
}

TEST(FontStyles, GetFontInfoMeasuresANewObjectWithTheStylesValues) {
    cFontStyle style = defaultFontStyle();
    style.SetFontSize(100000);
    style.SetBold(true);
    auto info = std::make_shared<cFontInfo>();
    // Keeps the earlier object alive, so the new one cannot be given its address and the
    // comparison below means something.
    const auto earlier = info;
    ASSERT_TRUE(FontStyles::GetFontInfo(style, info));
    EXPECT_NE(info, earlier);
    EXPECT_EQ(info->Name, "System");
    EXPECT_EQ(info->Size, 100000);
    EXPECT_TRUE(info->Bold);
    QFont bounded;
    FontStyles::Use(style, bounded);
    // The info keeps the size 100000 as given, yet its height must equal that of the font bounded
    // to 144 points.
    EXPECT_EQ(info->GetHeight(), QFontMetrics(bounded).ascent() + QFontMetrics(bounded).descent());
}
