#include "app/ipc/dbus/VorlaneBus.h"

#include <QDBusMetaType>

namespace VorlaneBus {

void RegisterTypes() {
    qDBusRegisterMetaType<FilterRequest::Item>();
    qDBusRegisterMetaType<BusItems>();
    qDBusRegisterMetaType<BusFiles>();
    // The slots name the lists by their aliases, which the meta-object system must know too.
    qRegisterMetaType<BusItems>("BusItems");
    qRegisterMetaType<BusFiles>("BusFiles");
}

size_t TextSize(const std::vector<FilterRequest::Item>& items) {
    size_t size = 0;
    for (const FilterRequest::Item& item : items)
        size += item.Value.size();
    return size;
}

BusFiles ToBus(const std::vector<std::string>& files) {
    BusFiles bus;
    for (const std::string& file : files)
        bus << QByteArray(file.data(), qsizetype(file.size()));
    return bus;
}

std::vector<std::string> FromBus(const BusFiles& files) {
    std::vector<std::string> paths;
    for (const QByteArray& file : files)
        paths.push_back(file.toStdString());
    return paths;
}

} // namespace VorlaneBus

QDBusArgument& operator<<(QDBusArgument& argument, const FilterRequest::Item& item) {
    argument.beginStructure();
    argument << item.IsFile << QByteArray(item.Value.data(), qsizetype(item.Value.size()));
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRequest::Item& item) {
    QByteArray value;
    argument.beginStructure();
    argument >> item.IsFile >> value;
    argument.endStructure();
    item.Value = value.toStdString();
    return argument;
}
