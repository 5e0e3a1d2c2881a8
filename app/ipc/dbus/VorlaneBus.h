// The program's D-Bus names and the wire forms of its requests. A file is named by its absolute
// path as the bytes the system gives, "ay", since a file's name need not be UTF-8 text and
// D-Bus strings must be; a list of files is "aay". A filter request's item is a structure of a
// Boolean (true for a file) and the file's path or the text's UTF-8 bytes, "a(bay)" for a list.
#pragma once

#include "app/application/FilterRequest.h"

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

// The most text one request or reply carries, well below what D-Bus allows in one message: a
// larger message fails to go out, and its sender loses its connection to the bus, names and all.
inline constexpr size_t kLargestText = size_t(32) << 20;

// Registers the item types with Qt's D-Bus marshalling; once per process is enough.
void RegisterTypes();

// The bytes of the items' strings (files count by their paths).
size_t TextSize(const std::vector<FilterRequest::Item>& items);

// Paths as they go on the wire and come back from it, byte for byte.
BusFiles ToBus(const std::vector<std::string>& files);
std::vector<std::string> FromBus(const BusFiles& files);

} // namespace VorlaneBus

Q_DECLARE_METATYPE(FilterRequest::Item)

QDBusArgument& operator<<(QDBusArgument& argument, const FilterRequest::Item& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRequest::Item& item);
