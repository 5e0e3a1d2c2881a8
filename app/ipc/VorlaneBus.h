// The program's D-Bus names and the wire form of a filter request's items: a structure of a
// Boolean (true for a file, given by its absolute path) and a string, "a(bs)" for a list.
#pragma once

#include "app/application/FilterRequest.h"

#include <QDBusArgument>
#include <QList>
#include <QMetaType>

#include <vector>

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

} // namespace VorlaneBus

using BusItems = QList<FilterRequest::Item>;
Q_DECLARE_METATYPE(FilterRequest::Item)

QDBusArgument& operator<<(QDBusArgument& argument, const FilterRequest::Item& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRequest::Item& item);
