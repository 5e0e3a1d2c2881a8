/*
 * Checks equality, order and folding of names, in ASCII, accented, Greek and Cyrillic letters and
 * in malformed bytes. Mixed cases matter because ASCII and other text take different paths that
 * must give one order.
 */
#include "common/CaseFold.h"

#include <QChar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(CaseFold, EqualIgnoresLetterCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Hot Trigger", "hot trigger", true},
        {"KEY", "key", true},
        {"", "", true},
        {"Crème Brûlée", "CRÈME BRÛLÉE", true},
        {"ΩMEGA", "ωmega", true},
        {"Привет", "пРИВЕТ", true},
        {"key", "keys", false},
        {"e", "é", false},
        {"straße", "STRASSE", false}, // simple folding keeps ß
        {"\xFF", "\xFE", false},      // malformed bytes compare as they are
        {"A\xC3", "a\xC3", true},
    };
    // Both directions are tried, since equality has to be symmetric.
    for (const auto& c : cases) {
        EXPECT_EQ(CaseFold::Equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(CaseFold::Equal(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

TEST(CaseFold, SortsByFoldedCodePoints) {
    std::vector<std::string> names = {"beta", "Alpha", "Écho", "alpha2", "BETA1", "echo"};
    std::sort(names.begin(), names.end(), CaseFold::Less());
    // "alpha" is a prefix of "alpha2" and comes first. "Écho" comes last because é lies above all
    // ASCII letters; no language's alphabet is applied.
    const std::vector<std::string> sorted = {"Alpha", "alpha2", "beta", "BETA1", "echo", "Écho"};
    EXPECT_EQ(names, sorted);
    EXPECT_LT(CaseFold::Compare("a", "B"), 0);
    EXPECT_GT(CaseFold::Compare("b", "A"), 0);
    EXPECT_EQ(CaseFold::Compare("Tidy Copy 1", "tidy copy 1"), 0);
}

// ASCII folds without the Unicode tables, exactly as they fold it; the rest of a text still
// folds through them.
TEST(CaseFold, FoldsAsciiAsTheUnicodeTablesDo) {
    // The string is built by length, so that the zero character is tested too, and a failure
    // prints the code as a number, readable also for control characters.
    for (char32_t c = 0; c < 0x80; ++c)
        EXPECT_EQ(CaseFold::Fold(std::string(1, char(c))),
                  std::string(1, char(QChar::toCaseFolded(c))))
            << int(c);
    EXPECT_EQ(CaseFold::Fold("Crème BRÛLÉE \xFF Ω"), "crème brûlée \xFF ω");
}
