/*
 * Turns the parts of a request into the forms D-Bus carries and back. TakeTexts moves the bytes of
 * the text items into a sealed file, and PutTexts hands them back on the other side by order
 * alone. The stream operators marshal single items, and RegisterTypes must run before these types
 * go into a message.
 */
#include "app/ipc/dbus/VorlaneBus.h"

#include "platform/runtime/RuntimeException.h"

#include <QDBusMetaType>

namespace VorlaneBus {

void RegisterTypes() {
    qDBusRegisterMetaType<FilterRequest::Item>();
    qDBusRegisterMetaType<BusItems>();
    qDBusRegisterMetaType<BusFiles>();
    qDBusRegisterMetaType<BusTexts>();
    // The slots name the lists by their aliases, which the meta-object system must know too.
    qRegisterMetaType<BusItems>("BusItems");
    qRegisterMetaType<BusFiles>("BusFiles");
}

BusTexts TakeTexts(std::vector<FilterRequest::Item>& items) {
    std::vector<std::string_view> texts;
    for (const FilterRequest::Item& item : items)
        if (!item.IsFile)
            texts.push_back(item.Value);
    BusTexts sealed = SealedTexts::Seal(texts);
    // The views handed to Seal point into these strings, so they are emptied only after it has
    // copied the bytes; if Seal raises, the items keep their texts.
    for (FilterRequest::Item& item : items)
        if (!item.IsFile)
            std::string().swap(item.Value);
    return sealed;
}

void PutTexts(std::vector<FilterRequest::Item>& items, const BusTexts& texts) {
    std::vector<std::string> opened = SealedTexts::Open(texts);
    auto next = opened.begin();
    for (FilterRequest::Item& item : items) {
        if (item.IsFile)
            continue;
        // For the items text, file, text, two texts go to the first and third; with only one, the
        // third raises here, after the first has been filled.
        if (next == opened.end())
            throw RuntimeException(0, "The request holds more texts than came with it.");
        item.Value = std::move(*next++);
    }
    if (next != opened.end())
        throw RuntimeException(0, "The request holds fewer texts than came with it.");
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
    // A text's bytes travel beside the message (TakeTexts), a file's path inside it.
    argument << item.IsFile << QByteArray(item.Value.data(), qsizetype(item.Value.size()));
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRequest::Item& item) {
    QByteArray value;
    argument.beginStructure();
    // The fields come off in the order the operator above put them on; a text item stays empty
    // until PutTexts fills it.
    argument >> item.IsFile >> value;
    argument.endStructure();
    item.Value = value.toStdString();
    return argument;
}
