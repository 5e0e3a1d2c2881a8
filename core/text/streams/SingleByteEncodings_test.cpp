// Every single-byte encoding of the table that ICU or a corrected IBM PC table serves, against the
// characters its code page's published table gives each byte (testdata/single_byte_tables.txt;
// make_single_byte_tables.py beside it tells how they were made): decoding gives them, encoding
// gives the bytes back. The program's own tables, made from the same published tables, are
// checked by the encodings' round trips (EncodingRoundTrip_test).
#include "common/Utf8Text.h"
#include "core/text/encodings/EncodingServer.h"
#include "core/text/encodings/ProgramConverters.h"
#include "core/text/streams/TextConverter.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Lies above 0x10FFFF, the last Unicode code point, so it can never equal a real character of a
// table.
constexpr char32_t kNone = 0xFFFFFFFF;
using Characters = std::vector<char32_t>;

// Reads sections of the form "[name]" followed by rows of hexadecimal code points in byte order.
// Entries only append, so a character's index is its byte value however the rows are broken. A
// header must come before the first row, since current is null until then.
std::map<std::string, Characters> expectedTables() {
    std::ifstream in(VORLANE_TESTDATA "/streams/testdata/single_byte_tables.txt");
    std::map<std::string, Characters> tables;
    Characters* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Drops both brackets: "[abc]" has 5 characters, and substr(1, 3) leaves "abc". The
            // pointer stays good while later sections are added, because inserting into a std::map
            // does not move its elements.
            current = &tables[line.substr(1, line.size() - 2)];
            continue;
        }
        std::istringstream row(line);
        for (std::string entry; row >> entry;)
            current->push_back(entry == "-" ? kNone : char32_t(std::stoul(entry, nullptr, 16)));
    }
    return tables;
}

// A converter ICU cannot open counts as not single-byte; ucnv_close accepts the null pointer left
// by that failure.
bool isSingleByte(const TextEncoding& encoding) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding.Converter.c_str(), &error);
    const bool single = U_SUCCESS(error) && ucnv_getMaxCharSize(converter) == 1;
    ucnv_close(converter);
    return single;
}

std::string convert(const TextEncoding& encoding, TextConverter::Direction direction,
                    const std::string& text, TextConverter::Result& result, int32_t& replaced) {
    TextConverter converter(encoding, direction);
    // Three bytes hold any character up to U+FFFF in UTF-8, U+FFFD included, so 256 source bytes
    // get 768 bytes of room.
    std::string out(text.size() * 3, '\0');
    const char* source = text.data();
    char* target = out.data();
    result =
        converter.Convert(source, text.data() + text.size(), target, out.data() + out.size(), true);
    replaced = converter.Replacements();
    // Convert has moved target past the last byte it wrote; the distance from the start is the
    // length of the output.
    out.resize(size_t(target - out.data()));
    return out;
}

} // namespace

TEST(SingleByteEncodings, EveryByteDecodesToItsPublishedCharacterAndEncodesBack) {
    const auto tables = expectedTables();
    std::vector<std::string> names;
    std::vector<TextEncoding> encodings;
    EncodingServer::GetEncodings(names, encodings);
    std::set<std::string> checked;
    for (const TextEncoding& encoding : encodings) {
        if (encoding.Converter.empty() || ProgramConverters::Holds(encoding.Converter) ||
            !isSingleByte(encoding))
            continue;
        SCOPED_TRACE(encoding.Name);
        const auto expected = tables.find(encoding.Name);
        // Both assertions end the test on failure, which keeps the lookups by byte below within
        // the table.
        ASSERT_NE(expected, tables.end()) << "no expected table";
        ASSERT_EQ(expected->second.size(), 256u);
        checked.insert(encoding.Name);

        std::string allBytes;
        std::string decodedText;
        std::string mappedBytes;
        int32_t unmapped = 0;
        for (int byte = 0; byte < 256; ++byte) {
            allBytes += char(byte);
            const char32_t character = expected->second[size_t(byte)];
            if (character == kNone) {
                ++unmapped;
                // A byte without a character must decode to U+FFFD and count as one replacement.
                // It stays out of mappedBytes, as U+FFFD could not lead back to it.
                Utf8Text::Append(decodedText, 0xFFFD);
                continue;
            }
            mappedBytes += char(byte);
        }
        TextConverter::Result result;
        int32_t replaced = 0;
        const std::string decoded =
            convert(encoding, TextConverter::Direction::ToUtf8, allBytes, result, replaced);
        EXPECT_EQ(result, TextConverter::Result::SourceUsed);
        EXPECT_EQ(replaced, unmapped);
        const auto characters = Utf8Text::Split(decoded);
        ASSERT_EQ(characters.size(), 256u);
        std::string text;
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t character = expected->second[size_t(byte)];
            std::string wanted;
            Utf8Text::Append(wanted, character == kNone ? 0xFFFD : character);
            EXPECT_EQ(characters[size_t(byte)], wanted) << "byte " << byte;
            // Gathers the mapped characters in byte order, the order of mappedBytes, so that
            // encoding them must give exactly those bytes.
            if (character != kNone)
                text += wanted;
        }
        EXPECT_EQ(convert(encoding, TextConverter::Direction::FromUtf8, text, result, replaced),
                  mappedBytes);
        EXPECT_EQ(result, TextConverter::Result::SourceUsed);
    }
    // Each checked name was found in the tables, so equal sizes mean that no table was left
    // unused.
    EXPECT_EQ(checked.size(), tables.size()) << "a table names no single-byte encoding";
}
