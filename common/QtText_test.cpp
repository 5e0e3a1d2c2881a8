/*
 * Checks that text crosses between UTF-8 and QString without loss and that a malformed byte is
 * replaced, not dropped. Each round-trip case holds the same text in both forms and is tried in
 * both directions.
 */
#include "common/QtText.h"

#include <QList>
#include <gtest/gtest.h>

#include <string>

TEST(QtText, EveryCodePointCrossesBothWays) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* label;
        std::string utf8;
        QString text;
    };
    // The case with a NUL passes its length of 5 explicitly, since a plain literal would end at
    // the NUL.
    const Case cases[] = {
        {"empty", "", QString()},
        {"a leading U+FEFF", bom, QString(QChar(0xFEFF))},
        {"a leading U+FEFF before text", bom + "ab", QStringLiteral("\uFEFFab")},
        {"two leading U+FEFF", bom + bom, QStringLiteral("\uFEFF\uFEFF")},
        {"U+FEFF inside", "a" + bom + "b", QStringLiteral("a\uFEFFb")},
        {"a NUL and a line break", std::string("a\0\r\nb", 5), QString::fromUtf16(u"a\0\r\nb", 5)},
        {"beyond U+FFFF", "\xF0\x9F\x98\x80", QString::fromUcs4(U"\U0001F600", 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtText::fromUtf8(c.utf8), c.text) << c.label;
        EXPECT_EQ(QtText::toUtf8(c.text), c.utf8) << c.label;
    }
}

TEST(QtText, AByteThatBeginsNoCharacterReadsAsTheReplacementCharacter) {
    // The literal is split because "\xFFb" would be read as one longer hexadecimal escape.
    EXPECT_EQ(QtText::fromUtf8("a\xFF"
                               "b"),
              QStringLiteral("a\uFFFDb"));
}

TEST(QtText, ACodePointIsItsOneCharacter) {
    const struct {
        char32_t code;
        QString text;
    } cases[] = {
        {0, QString(QChar(0))},
        {0x41, QStringLiteral("A")},
        {0x7F, QString(QChar(0x7F))},
        {0xFEFF, QString(QChar(0xFEFF))},
        {0xFFFD, QString(QChar(0xFFFD))},
        {0x1F1E9, QString::fromUtf16(u"\U0001F1E9")},
        {0x10FFFF, QString::fromUtf16(u"\U0010FFFF")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QtText::fromCodePoint(c.code), c.text) << uint32_t(c.code);
        // Counts code points, not UTF-16 units: U+1F1E9 takes two units but must come back as one
        // entry.
        EXPECT_EQ(QtText::fromCodePoint(c.code).toUcs4(), QList<uint>{uint(c.code)})
            << uint32_t(c.code);
    }
}
