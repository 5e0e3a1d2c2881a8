/*
 * Composes one page with each Guide value and checks it line by line, so that the manual's
 * sentence is the only difference allowed between them.
 */
#include "ui/filtereditors/HelpPages.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(HelpPages, APageOpensWithWhatItExplainsAndPointsToTheManualOnlyWhereOneGuides) {
    const QString manual =
        QStringLiteral("The manual takes you through building one step by step.");
    for (const auto guide : {HelpPages::Guide::None, HelpPages::Guide::Manual}) {
        const QStringList lines =
            HelpPages::Compose("the Break Text filter", guide, "Use\nIt breaks text.\n")
                .split('\n');
        // Title, explanation, blank line, "Use", "It breaks text." and the empty piece that split
        // leaves after the closing LF make six.
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[0], "About This Help");
        EXPECT_TRUE(lines[1].startsWith(
            "This page explains the Break Text filter in brief, for users who know their way "
            "around filters."));
        EXPECT_EQ(lines[1].endsWith(manual), guide == HelpPages::Guide::Manual);
        EXPECT_EQ(lines.mid(2), (QStringList{"", "Use", "It breaks text.", ""}));
    }
}
