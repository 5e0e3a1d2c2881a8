#include "core/text/encodings/DosCodePages.h"

#include <unicode/ucnv.h>

#include <map>
#include <memory>
#include <span>
#include <string>

namespace {

struct Correction {
    unsigned char byte;
    char32_t character;
};

// Where the published tables differ from ICU above the ASCII half.
constexpr Correction kMicroSign[] = {{0xE6, 0x00B5}}; // not GREEK SMALL LETTER MU
constexpr Correction kLatin2[] = {{0xAA, 0x00AC}};    // NOT SIGN, which ICU leaves unmapped
// TAH and ZAH isolated forms and SHADDA, where ICU has other forms of the same letters.
constexpr Correction kArabic[] = {{0xD7, 0xFEC1}, {0xD8, 0xFEC5}, {0xF1, 0x0651}};
// MIDDLE DOT and GREEK TONOS, where ICU has ANO TELEIA and ACUTE ACCENT.
constexpr Correction kGreek2[] = {{0x88, 0x00B7}, {0xEF, 0x0384}};

struct CodePage {
    const char* converter;
    std::span<const Correction> corrections;
};

constexpr CodePage kCodePages[] = {
    {"ibm-437", kMicroSign}, {"ibm-737", {}},         {"ibm-775", {}},
    {"ibm-850", {}},         {"ibm-851", {}},         {"ibm-852", kLatin2},
    {"ibm-855", {}},         {"ibm-857", {}},         {"ibm-860", kMicroSign},
    {"ibm-861", kMicroSign}, {"ibm-862", kMicroSign}, {"ibm-863", kMicroSign},
    {"ibm-864", kArabic},    {"ibm-865", kMicroSign}, {"ibm-866", {}},
    {"ibm-869", kGreek2},
};

constexpr unsigned char kFirstNonAscii = 0x80;

struct CloseConverter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The character ICU decodes a byte to; kUnmapped where ICU has none.
char32_t icuCharacter(UConverter* converter, unsigned char byte) {
    const char source = static_cast<char>(byte);
    UChar decoded[2];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t length = ucnv_toUChars(converter, decoded, 2, &source, 1, &error);
    return U_SUCCESS(error) && length == 1 ? decoded[0] : SingleByteTable::kUnmapped;
}

// ICU's table of the code page with its bytes below 0x80 as ASCII and the corrections applied;
// null when ICU lacks the converter.
std::unique_ptr<SingleByteTable> corrected(const CodePage& page) {
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UConverter, CloseConverter> converter(ucnv_open(page.converter, &error));
    if (U_FAILURE(error))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &error);
    std::array<char32_t, 256> characters{};
    for (unsigned byte = 0; byte < characters.size(); ++byte) {
        characters[byte] =
            byte < kFirstNonAscii ? char32_t(byte) : icuCharacter(converter.get(), byte);
    }
    for (const Correction& correction : page.corrections)
        characters[correction.byte] = correction.character;
    return std::make_unique<SingleByteTable>(characters);
}

using Tables = std::map<std::string, std::unique_ptr<SingleByteTable>, std::less<>>;

// By ICU's canonical converter name, the name a TextEncoding carries.
Tables buildTables() {
    Tables tables;
    for (const CodePage& page : kCodePages) {
        UErrorCode error = U_ZERO_ERROR;
        const char* canonical = ucnv_getAlias(page.converter, 0, &error);
        if (U_SUCCESS(error) && canonical) {
            if (auto table = corrected(page))
                tables.emplace(canonical, std::move(table));
        }
    }
    return tables;
}

} // namespace

namespace DosCodePages {

const SingleByteTable* TableFor(const TextEncoding& encoding) {
    static const Tables tables = buildTables();
    const auto found = tables.find(encoding.Converter);
    return found == tables.end() ? nullptr : found->second.get();
}

} // namespace DosCodePages
