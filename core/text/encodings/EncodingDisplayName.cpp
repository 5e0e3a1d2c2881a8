#include "core/text/encodings/EncodingDisplayName.h"

#include "common/QtText.h"

#include <QStringList>

namespace {

// Names that the word rule below would not spell as users know them.
constexpr std::pair<std::string_view, const char*> kWholeNames[] = {
    {"UTF8", "UTF-8"},
    {"UTF16", "UTF-16"},
    {"KOI8_R", "KOI8-R"},
    {"ShiftJIS", "Shift JIS"},
    {"WindowsANSI", "Windows ANSI"},
};

// Shortened words of the table's names, written out.
constexpr std::pair<std::string_view, const char*> kWords[] = {
    {"Simplif", "Simplified"}, {"Simp", "Simplified"}, {"Trad", "Traditional"},
    {"Eur", "European"},       {"Ext", "Extended"},
};

// The name cut into its words: before a capital that follows a small letter or begins a word
// after capitals ("DOSArabic"), and before and after a run of digits.
QStringList wordsOf(const QString& name) {
    QStringList words;
    QString word;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const QChar before = i > 0 ? name[i - 1] : QChar();
        const bool nextSmall = i + 1 < name.size() && name[i + 1].isLower();
        const bool starts =
            !word.isEmpty() && ((c.isUpper() && (before.isLower() || before.isDigit() ||
                                                 (before.isUpper() && nextSmall))) ||
                                (c.isDigit() != before.isDigit()));
        if (starts) {
            words << word;
            word.clear();
        }
        word += c;
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

} // namespace

std::string EncodingDisplayName(std::string_view name) {
    for (const auto& [table, shown] : kWholeNames)
        if (table == name)
            return shown;
    // A name that already reads as written ("ISO-8859-1") stays.
    if (name.find('-') != std::string_view::npos)
        return std::string(name);
    QStringList words = wordsOf(QtText::fromUtf8(name));
    for (QString& word : words)
        for (const auto& [shortened, full] : kWords)
            if (word == QLatin1String(shortened.data(), qsizetype(shortened.size())))
                word = QString::fromLatin1(full);
    return QtText::toUtf8(words.join(QLatin1Char(' ')));
}
