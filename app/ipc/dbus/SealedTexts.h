// Texts that travel beside a D-Bus message instead of inside it, so that a text of any size the
// program filters reaches the other side and no message comes near the bus's limit: one memory
// file holds the texts one after another and the message carries the file and each text's
// length. The sender seals the file before it goes, so that nobody can grow, shrink or write it
// any more; the receiver reads only a file so sealed, of exactly the lengths given.
#pragma once

#include <QDBusArgument>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QMetaType>

#include <string>
#include <string_view>
#include <vector>

// On the wire "(hat)": the sealed memory file and the length in bytes of each text in it.
struct BusTexts {
    QDBusUnixFileDescriptor File;
    QList<qulonglong> Lengths;
};

namespace SealedTexts {

// The texts in a new sealed memory file. Raises a RuntimeException when the system refuses one.
BusTexts Seal(const std::vector<std::string_view>& texts);

// The texts the file holds. Raises a RuntimeException that says what is wrong when the file is
// not sealed against change or does not hold exactly the lengths given.
std::vector<std::string> Open(const BusTexts& texts);

} // namespace SealedTexts

Q_DECLARE_METATYPE(BusTexts)

QDBusArgument& operator<<(QDBusArgument& argument, const BusTexts& texts);
const QDBusArgument& operator>>(const QDBusArgument& argument, BusTexts& texts);
