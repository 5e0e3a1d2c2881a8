/*
 * Teaches Qt's D-Bus marshalling to carry a filter request's items and measures the text in a list
 * of them. The registration has to run before an item or a list is sent or received.
 */
#include "app/ipc/VorlaneBus.h"

#include "common/QtText.h"

#include <QDBusMetaType>

namespace VorlaneBus {

void RegisterTypes() {
    qDBusRegisterMetaType<FilterRequest::Item>();
    qDBusRegisterMetaType<BusItems>();
    // The slots name the list by its alias, which the meta-object system must know too.
    qRegisterMetaType<BusItems>("BusItems");
}

size_t TextSize(const std::vector<FilterRequest::Item>& items) {
    size_t size = 0;
    for (const FilterRequest::Item& item : items)
        size += item.Value.size();
    return size;
}

} // namespace VorlaneBus

QDBusArgument& operator<<(QDBusArgument& argument, const FilterRequest::Item& item) {
    argument.beginStructure();
    // Boolean first, then string: the reader below takes them in the same order.
    argument << item.IsFile << QtText::fromUtf8(item.Value);
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRequest::Item& item) {
    QString value;
    argument.beginStructure();
    argument >> item.IsFile >> value;
    argument.endStructure();
    item.Value = value.toStdString();
    return argument;
}
