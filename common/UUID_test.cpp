/*
 * Checks the length and distinctness of raw identifiers, and the length and characters of the
 * texts made from them.
 */
#include "common/UUID.h"

#include <gtest/gtest.h>

#include <set>

TEST(UUID, RawIdentifiersAre36BytesAndDiffer) {
    const std::string first = UUID::NewUUID();
    const std::string second = UUID::NewUUID();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_NE(first, second);
    // The random bytes 0-11 stand where a network address would always repeat.
    EXPECT_NE(first.substr(0, 12), second.substr(0, 12));
}

TEST(UUID, FileSafeTextsAre48CharactersWithoutSlashOrPadding) {
    // The set drops duplicates, so it reaches 200 entries only if all the texts differ.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = UUID::NewFileSafeUUID();
        EXPECT_EQ(text.size(), 48u);
        EXPECT_EQ(text.find_first_of("/=\n"), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(UUID::NewBase64UUID().size(), 48u);
}
