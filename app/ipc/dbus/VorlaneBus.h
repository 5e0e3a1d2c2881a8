// The program's D-Bus names and the wire forms of its requests. A file is named by its absolute
// path as the bytes the system gives, "ay", since a file's name need not be UTF-8 text and
// D-Bus strings must be; a list of files is "aay". A filter request's item is a structure of a
// Boolean (true for a file) and the file's path, "a(bay)" for a list; a text's item carries no
// bytes, the texts of the items travel in order beside the message (SealedTexts.h). Requests and
// replies of filter runs take the same form both ways.
#pragma once

#include "app/application/FilterRequest.h"
#include "app/ipc/dbus/SealedTexts.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>

#include <string>
#include <vector>

using BusItems = QList<FilterRequest::Item>;
using BusFiles = QList<QByteArray>;

namespace VorlaneBus {

inline constexpr char kService[] = "works.kelmorn.Vorlane";
inline constexpr char kPath[] = "/works/kelmorn/Vorlane";
inline constexpr char kInterface[] = "works.kelmorn.Vorlane";
// The error of a request that failed; its message says what failed.
inline constexpr char kFailed[] = "works.kelmorn.Vorlane.Error.Failed";

// The signal by which the program tells the caller of a filter run, every kWorkingEvery, that
// the run still works; a caller that hears nothing for kSilenceLimit gives up waiting.
inline constexpr char kWorking[] = "Working";
inline constexpr int kWorkingEveryMs = 5000;
inline constexpr int kSilenceLimitMs = 60000;

// The largest message the bus carries (the protocol's limit); the program reads two at once
// without holding up the replies it waits for.
inline constexpr long kLargestMessage = long(128) << 20;
// The most text a reply carries inside the message, well below kLargestMessage: a message larger
// than the bus takes fails to go out, and its sender loses its connection, names and all.
inline constexpr size_t kLargestMessageText = size_t(100) << 20;

// Registers the item types with Qt's D-Bus marshalling; once per process is enough.
void RegisterTypes();

// The items' texts moved into a sealed memory file, the items keeping their places.
BusTexts TakeTexts(std::vector<FilterRequest::Item>& items);
// The texts put back into the text items in order; raises a RuntimeException, saying what is
// wrong, when the texts are not sealed or are not as many as the text items.
void PutTexts(std::vector<FilterRequest::Item>& items, const BusTexts& texts);

// Paths as they go on the wire and come back from it, byte for byte.
BusFiles ToBus(const std::vector<std::string>& files);
std::vector<std::string> FromBus(const BusFiles& files);

} // namespace VorlaneBus

Q_DECLARE_METATYPE(FilterRequest::Item)

QDBusArgument& operator<<(QDBusArgument& argument, const FilterRequest::Item& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRequest::Item& item);
