/*
 * Checks that a page setup survives the trip through its text, that a faulty text yields the
 * default page, and that the paper's corner and size come out right around the margins.
 */
#include "ui/print/cPageSetup.h"

#include <QSizeF>
#include <gtest/gtest.h>

TEST(cPageSetup, TheSetupTextReadsBackAsTheSamePage) {
    // Covers no margins, a fractional margin in landscape, and a custom paper wider than it is
    // tall that still counts as portrait.
    const QPageLayout pages[] = {
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                    QPageLayout::Point),
        QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Landscape, QMarginsF(12.5, 18, 0, 36),
                    QPageLayout::Point),
        QPageLayout(QPageSize(QSizeF(400, 300), QPageSize::Point), QPageLayout::Portrait,
                    QMarginsF(1, 2, 3, 4), QPageLayout::Point),
    };
    for (const QPageLayout& page : pages) {
        cPageSetup written;
        written.SetPageLayout(page);
        cPageSetup read;
        read.SetupString(written.GetSetupString());
        EXPECT_TRUE(read.PageLayout().isEquivalentTo(page)) << written.GetSetupString();
        // Writing the page that was read must give the same text again, so repeated saving does
        // not drift.
        EXPECT_EQ(read.GetSetupString(), written.GetSetupString());
    }
}

TEST(cPageSetup, AnUnreadableTextGivesTheDefaultPage) {
    const std::string defaultText = cPageSetup().GetSetupString();
    // After the empty and the shapeless text, each entry breaks one rule: version, missing bottom,
    // negative width, unknown orientation, margins wider than the paper, a height that is no
    // finite number, a negative margin.
    const char* texts[] = {
        "",
        "garbage",
        "version=2 width=612 height=792 orientation=portrait left=0 top=0 right=0 bottom=0",
        "version=1 width=612 height=792 orientation=portrait left=0 top=0 right=0",
        "version=1 width=-612 height=792 orientation=portrait left=0 top=0 right=0 bottom=0",
        "version=1 width=612 height=792 orientation=sideways left=0 top=0 right=0 bottom=0",
        "version=1 width=612 height=792 orientation=portrait left=400 top=0 right=400 bottom=0",
        "version=1 width=612 height=nan orientation=portrait left=0 top=0 right=0 bottom=0",
        "version=1 width=612 height=792 orientation=portrait left=-5 top=0 right=0 bottom=0",
    };
    for (const char* text : texts) {
        cPageSetup setup;
        // Starts from a page unlike the default, so a setup that merely ignored the text would
        // fail.
        setup.SetPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                        QMarginsF(), QPageLayout::Point));
        setup.SetupString(text);
        EXPECT_EQ(setup.GetSetupString(), defaultText) << text;
    }
}

TEST(cPageSetup, ThePapersCornerLiesOutsideThePrintableArea) {
    cPageSetup setup;
    setup.SetPageLayout(QPageLayout(QPageSize(QSizeF(600, 800), QPageSize::Point),
                                    QPageLayout::Portrait, QMarginsF(18, 24, 10, 10),
                                    QPageLayout::Point));
    EXPECT_EQ(setup.PageLeft(), -18);
    EXPECT_EQ(setup.PageTop(), -24);
    // Margins do not shrink the paper: the width stays 600, not the 572 left between 18 and 10.
    EXPECT_DOUBLE_EQ(setup.PageWidth(), 600);
    EXPECT_DOUBLE_EQ(setup.PageHeight(), 800);
}
