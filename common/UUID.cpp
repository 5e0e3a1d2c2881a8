/*
 * Builds a 36-byte identifier from random bytes, two clock readings and a random Double. The text
 * forms build on each other: the file-safe one rewrites the Base64 text, which encodes the raw
 * bytes.
 */
#include "common/UUID.h"

#include "platform/threads/Microseconds.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace UUID {

namespace {

constexpr size_t kRawLength = 36;
constexpr size_t kRandomPrefix = 12;

void put(std::string& bytes, size_t at, double value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

} // namespace

std::string NewUUID() {
    std::string bytes(kRawLength, '\0');
    // Random bytes stand where a network card's address would identify the machine.
    QRandomGenerator* random = QRandomGenerator::global();
    for (size_t i = 0; i < kRandomPrefix; ++i)
        bytes[i] = char(random->bounded(256));
    // Three 8-byte doubles at 12, 20 and 28 fill the rest exactly up to byte 36.
    put(bytes, 12, double(QDateTime::currentSecsSinceEpoch()));
    put(bytes, 20, Microseconds());
    put(bytes, 28, random->generateDouble());
    return bytes;
}

std::string NewBase64UUID() {
    const std::string raw = NewUUID();
    // 36 bytes are 12 groups of three, so 12 * 4 = 48 characters need no padding.
    return QByteArray(raw.data(), qsizetype(raw.size())).toBase64().toStdString();
}

std::string NewFileSafeUUID() {
    std::string text = NewBase64UUID();
    std::replace(text.begin(), text.end(), '/', '-');
    return text;
}

} // namespace UUID
