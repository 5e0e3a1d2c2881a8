/*
 * Turns numbers, dates, flags, colours and byte strings into the text of an XML value and back.
 * The number readers share one parser of a leading number, which also tells how much text it used,
 * so a caller can accept a prefix or insist on the whole. Dates try a quick fixed-shape reader
 * first and go to Qt's format parser when it declines. Unreadable numbers, flags, colours and
 * dates give a neutral value or an empty optional, not an error.
 */
#include "filters/model/XmlText.h"

#include "common/QtText.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace XmlText {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Parses a number at the start of text; consumed tells how many characters it took (0: none).
double parseNumber(std::string_view text, size_t& consumed) {
    size_t skip = 0;
    while (skip < text.size() && isBlank(text[skip]))
        ++skip;
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over here.
    if (skip < text.size() && text[skip] == '+')
        ++skip;
    double value = 0;
    const char* first = text.data() + skip;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // A number outside the range of a double still counts as read: value keeps its 0, and end
    // stands after the number.
    if (error != std::errc() && error != std::errc::result_out_of_range) {
        consumed = 0;
        return 0;
    }
    // Counted from the start of text, skipped characters included: " +12x" gives 4.
    consumed = size_t(end - text.data());
    return value;
}

int32_t toInt32(double value) {
    // NaN and the limits are handled before the cast, since converting a double that does not fit
    // is undefined. 3e9 becomes 2147483647, and -2.9 is cut to -2.
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

// The form the program writes dates in, and what a date alone is read in.
const QString kDateTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDateForm = QStringLiteral("yyyy-MM-dd");

// The SQL form exactly as the program writes it, read digit by digit, since Qt's parser of a
// format sets itself up anew for every date. Any other text, and a time that a change of the
// clocks skips, is left to that parser.
std::optional<QDateTime> writtenDateTime(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (text.size() != kShape.size())
        return std::nullopt;
    // A 0 in kShape stands for any digit and other characters must match exactly, so number()
    // below can subtract '0' unchecked.
    for (size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == '0' ? text[i] < '0' || text[i] > '9' : text[i] != kShape[i])
            return std::nullopt;
    const auto number = [&](size_t at, size_t digits) {
        int value = 0;
        for (size_t i = at; i < at + digits; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    // The offsets follow kShape: in "2024-05-06 07:08:09" the month starts at 5 and the hour at
    // 11.
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime value(date, time);
    // A local time that the clocks jump over comes out invalid or moved; comparing it with its
    // parts catches both.
    if (!value.isValid() || value.date() != date || value.time() != time)
        return std::nullopt;
    return value;
}

} // namespace

std::string IntegerText(int32_t value) {
    return std::to_string(value);
}

int32_t LeadingInteger(std::string_view text) {
    size_t consumed = 0;
    return toInt32(parseNumber(text, consumed));
}

std::string FloatText(double value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the range that ends at end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

double LeadingFloat(std::string_view text) {
    size_t consumed = 0;
    return parseNumber(text, consumed);
}

std::optional<int32_t> WholeInteger(std::string_view text) {
    text = trimmed(text);
    size_t consumed = 0;
    const double value = parseNumber(text, consumed);
    // "72x" is refused because only 2 of its 3 characters are consumed. Empty text needs its own
    // test, as 0 consumed would equal its size.
    if (text.empty() || consumed != text.size() || !std::isfinite(value))
        return std::nullopt;
    return toInt32(value);
}

std::string DateTimeText(const QDateTime& value) {
    return QtText::toUtf8(value.toString(kDateTimeForm));
}

std::optional<QDateTime> ParseDateTime(std::string_view text) {
    if (auto written = writtenDateTime(trimmed(text)))
        return written;
    const QString form = QtText::fromUtf8(text).trimmed();
    QDateTime value = QDateTime::fromString(form, kDateTimeForm);
    if (!value.isValid()) {
        // startOfDay gives the first moment of the day, which is later than 00:00 where a clock
        // change skips midnight.
        const QDate date = QDate::fromString(form, kDateForm);
        if (date.isValid())
            value = date.startOfDay();
    }
    if (!value.isValid())
        return std::nullopt;
    return value;
}

std::string BooleanText(bool value) {
    return value ? "true" : "false";
}

bool ParseBoolean(std::string_view text) {
    constexpr std::string_view kTrue = "true";
    if (text.size() != kTrue.size())
        return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'T' (0x54) becomes 't'
    // (0x74).
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != kTrue[i])
            return false;
    return true;
}

std::string RgbText(Rgb value) {
    return std::to_string(value.Red) + "," + std::to_string(value.Green) + "," +
           std::to_string(value.Blue);
}

Rgb ParseRgb(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    // The text after the last comma is a field too, so "1,2," has three, the last read as 0.
    fields.push_back(text.substr(start));
    if (fields.size() != 3)
        return Rgb{};
    auto component = [](std::string_view field) {
        // Clamped before it is narrowed to a byte: "10,300,-5" gives 10, 255 and 0.
        const int32_t value = LeadingInteger(field);
        return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
    };
    return Rgb{component(fields[0]), component(fields[1]), component(fields[2])};
}

std::string ToBase64Lines(std::string_view bytes) {
    const QByteArray encoded =
        QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())).toBase64();
    std::string lines;
    // Room for the line feeds as well: 60 bytes encode to 80 characters, lines of 76 and 4 with
    // one LF between, 81 in all.
    lines.reserve(size_t(encoded.size()) + size_t(encoded.size()) / kBase64LineLength);
    for (qsizetype i = 0; i < encoded.size(); i += qsizetype(kBase64LineLength)) {
        if (i > 0)
            lines += '\n';
        lines.append(encoded.constData() + i,
                     size_t(std::min<qsizetype>(qsizetype(kBase64LineLength), encoded.size() - i)));
    }
    return lines;
}

std::string FromBase64Lines(std::string_view text) {
    QByteArray compact;
    compact.reserve(qsizetype(text.size()));
    for (char c : text)
        if (!isBlank(c))
            compact += c;
    const QByteArray decoded = QByteArray::fromBase64(compact);
    // The length is passed along, so zero bytes in the decoded data do not end the string early.
    return std::string(decoded.constData(), size_t(decoded.size()));
}

} // namespace XmlText
