// The table of named encodings, served by ICU's converters and, where ICU has none, by the
// program's own tables (ProgramConverters). The Mac OS script encodings that have neither stay in
// the table, so that stored names keep their meaning, but no popup offers them; converting with
// one fails with a clear message.
#include "core/text/encodings/EncodingServer.h"

#include "core/text/encodings/ProgramConverters.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <iterator>
#include <langinfo.h>
#include <locale.h>

namespace {

struct Entry {
    const char* name;
    // An ICU alias or the name of one of the program's tables; nullptr where neither exists.
    const char* converter;
};

constexpr const char* kSystemDefault = "SystemDefault";

// Alphabetical without regard to case, except that "ISO-8859-1" follows "ISOLatin1".
constexpr Entry kTable[] = {
    {"ASCII", "US-ASCII"},
    {"DOSArabic", "ibm-864"},
    {"DOSBalticRim", "ibm-775"},
    {"DOSCanadianFrench", "ibm-863"},
    {"DOSChineseSimplif", "windows-936-2000"},
    {"DOSChineseTrad", "windows-950-2000"},
    {"DOSCyrillic", "ibm-855"},
    {"DOSGreek", "ibm-737"},
    {"DOSGreek1", "ibm-851"},
    {"DOSGreek2", "ibm-869"},
    {"DOSHebrew", "ibm-862"},
    {"DOSIcelandic", "ibm-861"},
    {"DOSJapanese", "windows-31j"},
    {"DOSKorean", "windows-949-2000"},
    {"DOSLatin1", "ibm-850"},
    {"DOSLatin2", "ibm-852"},
    {"DOSLatinUS", "ibm-437"},
    {"DOSNordic", "ibm-865"},
    {"DOSPortuguese", "ibm-860"},
    {"DOSRussian", "ibm-866"},
    {"DOSThai", "windows-874-2000"},
    {"DOSTurkish", "ibm-857"},
    {"ISOLatin1", "ISO-8859-1"},
    {"ISO-8859-1", "ISO-8859-1"},
    {"ISOLatin2", "ISO-8859-2"},
    {"ISOLatin3", "ISO-8859-3"},
    {"ISOLatin4", "ISO-8859-4"},
    {"ISOLatin5", "ISO-8859-9"},
    {"ISOLatin6", "ISO-8859-10"},
    {"ISOLatin7", "ISO-8859-13"},
    {"ISOLatin8", "ISO-8859-14"},
    {"ISOLatin9", "ISO-8859-15"},
    {"ISOLatinArabic", "ISO-8859-6"},
    {"ISOLatinCyrillic", "ISO-8859-5"},
    {"ISOLatinGreek", "ISO-8859-7"},
    {"ISOLatinHebrew", "ISO-8859-8"},
    {"KOI8_R", "KOI8-R"},
    {"MacArabic", "vorlane-MacArabic"},
    {"MacArmenian", nullptr},
    {"MacBengali", nullptr},
    {"MacBurmese", nullptr},
    {"MacCeltic", nullptr},
    {"MacCentralEurRoman", "x-mac-centraleurroman"},
    {"MacChineseSimp", "vorlane-MacChineseSimp"},
    {"MacChineseTrad", "vorlane-MacChineseTrad"},
    {"MacCroatian", "vorlane-MacCroatian"},
    {"MacCyrillic", "x-mac-cyrillic"},
    {"MacDevanagari", nullptr},
    {"MacDingbats", "vorlane-MacDingbats"},
    {"MacEthiopic", nullptr},
    {"MacExtArabic", nullptr},
    {"MacGaelic", nullptr},
    {"MacGeorgian", nullptr},
    {"MacGreek", "x-mac-greek"},
    {"MacGujarati", nullptr},
    {"MacGurmukhi", nullptr},
    {"MacHebrew", "vorlane-MacHebrew"},
    {"MacIcelandic", "vorlane-MacIcelandic"},
    {"MacJapanese", "vorlane-MacJapanese"},
    {"MacKannada", nullptr},
    {"MacKhmer", nullptr},
    {"MacKorean", "vorlane-MacKorean"},
    {"MacLaotian", nullptr},
    {"MacMalayalam", nullptr},
    {"MacMongolian", nullptr},
    {"MacOriya", nullptr},
    {"MacRoman", "macintosh"},
    {"MacRomanian", "vorlane-MacRomanian"},
    {"MacRomanLatin1", nullptr},
    {"MacSinhalese", nullptr},
    {"MacSymbol", "vorlane-MacSymbol"},
    {"MacTamil", nullptr},
    {"MacTelugu", nullptr},
    {"MacThai", "vorlane-MacThai"},
    {"MacTibetan", nullptr},
    {"MacTurkish", "x-mac-turkish"},
    {"MacVietnamese", nullptr},
    {"ShiftJIS", "Shift_JIS"},
    {kSystemDefault, nullptr},
    {"UTF16", "UTF-16"},
    {"UTF8", "UTF-8"},
    {"WindowsANSI", "windows-1252"},
    {"WindowsArabic", "windows-1256"},
    {"WindowsBalticRim", "windows-1257"},
    {"WindowsCyrillic", "windows-1251"},
    {"WindowsGreek", "windows-1253"},
    {"WindowsHebrew", "windows-1255"},
    {"WindowsKoreanJohab", "vorlane-Johab"},
    {"WindowsLatin1", "windows-1252"},
    {"WindowsLatin2", "windows-1250"},
    {"WindowsLatin5", "windows-1254"},
    {"WindowsVietnamese", "windows-1258"},
};
static_assert(std::size(kTable) == 92);

// ICU's names for the spellings of UTF-8 (the table's and glibc's) and of the C locale's codeset,
// answered here: a run in UTF-8 converts nothing through ICU, and asking ICU would load its table
// of aliases for this alone.
struct KnownAlias {
    std::string_view alias;
    const char* name;
};
constexpr KnownAlias kKnownAliases[] = {{"UTF-8", "UTF-8"}, {"ANSI_X3.4-1968", "US-ASCII"}};

// ICU's own name for the converter an alias stands for, a table of the program by its own name;
// empty when neither knows it.
std::string canonical(const char* alias) {
    if (ProgramConverters::Holds(alias))
        return alias;
    for (const KnownAlias& known : kKnownAliases) {
        if (known.alias == alias)
            return known.name;
    }
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getAlias(alias, 0, &error);
    return U_SUCCESS(error) && name ? name : "";
}

// The codeset of the locale the environment asks for; the C and POSIX locales, and a locale
// that is not installed, count as UTF-8.
std::string systemConverter() {
    std::string converter;
    if (locale_t locale = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr))) {
        converter = canonical(nl_langinfo_l(CODESET, locale));
        freelocale(locale);
    }
    if (converter.empty() || converter == "US-ASCII")
        return "UTF-8";
    return converter;
}

TextEncoding encodingOf(const Entry& entry) {
    if (std::string_view(entry.name) == kSystemDefault)
        return {entry.name, systemConverter()};
    return {entry.name, entry.converter ? canonical(entry.converter) : ""};
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The table entry that an IANA character-set name stands for: the one spelled like it, else the
// first served by the same converter. "SystemDefault" is not a character set and never answers.
std::optional<TextEncoding> byIanaAlias(std::string_view name) {
    const std::string alias(name);
    UErrorCode error = U_ZERO_ERROR;
    const char* converter = ucnv_getCanonicalName(alias.c_str(), "IANA", &error);
    if (U_FAILURE(error) || !converter)
        return std::nullopt;
    const Entry* found = nullptr;
    for (const Entry& entry : kTable) {
        if (!entry.converter || canonical(entry.converter) != converter)
            continue;
        if (ucnv_compareNames(entry.converter, alias.c_str()) == 0)
            return encodingOf(entry);
        if (!found)
            found = &entry;
    }
    return found ? std::optional(encodingOf(*found)) : std::nullopt;
}

// Character sets the table serves through a superset, read the way web browsers read them.
struct Superset {
    const char* charset;
    const char* entry;
};
constexpr Superset kSupersets[] = {
    {"GB2312", "DOSChineseSimplif"},
    {"EUC-KR", "DOSKorean"},
    {"KS_C_5601-1987", "DOSKorean"},
    {"windows-874", "DOSThai"},
};

const char* ianaConverter(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    const char* converter = ucnv_getCanonicalName(name, "IANA", &error);
    return U_SUCCESS(error) ? converter : nullptr;
}

// A character set, or an IANA alias of one, that a table entry serves through its superset.
std::optional<TextEncoding> bySuperset(std::string_view name) {
    const std::string asked(name);
    const char* converter = ianaConverter(asked.c_str());
    for (const Superset& superset : kSupersets) {
        const char* own = ianaConverter(superset.charset);
        if (ucnv_compareNames(asked.c_str(), superset.charset) == 0 ||
            (converter && own && std::string_view(converter) == own)) {
            const auto entry = std::ranges::find_if(
                kTable, [&](const Entry& e) { return std::string_view(e.name) == superset.entry; });
            return encodingOf(*entry);
        }
    }
    return std::nullopt;
}

} // namespace

namespace EncodingServer {

void GetEncodings(std::vector<std::string>& names, std::vector<TextEncoding>& encodings) {
    for (const Entry& entry : kTable) {
        names.emplace_back(entry.name);
        encodings.push_back(encodingOf(entry));
    }
}

std::vector<std::string> GetEncodingNames() {
    std::vector<std::string> names;
    for (const Entry& entry : kTable)
        names.emplace_back(entry.name);
    return names;
}

std::vector<std::string> GetServedEncodingNames() {
    std::vector<std::string> names;
    for (const Entry& entry : kTable) {
        if (!encodingOf(entry).Converter.empty())
            names.emplace_back(entry.name);
    }
    return names;
}

std::optional<TextEncoding> GetEncodingByName(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    for (const Entry& entry : kTable) {
        if (equalIgnoringCase(entry.name, name))
            return encodingOf(entry);
    }
    if (auto encoding = byIanaAlias(name))
        return encoding;
    return bySuperset(name);
}

} // namespace EncodingServer
