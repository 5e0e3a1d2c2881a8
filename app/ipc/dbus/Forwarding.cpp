#include "app/ipc/dbus/Forwarding.h"

#include "app/ipc/dbus/VorlaneBus.h"
#include "common/QtText.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

#include <filesystem>

namespace {

// Long filter runs answer late; D-Bus's default of 25 s would cut them off.
constexpr int kReplyTimeoutMs = 24 * 60 * 60 * 1000;
constexpr const char* kTooLarge =
    "The text is too large to hand over to the running Vorlane: a request to it carries at most "
    "32 MiB. Give the text as a file, or quit Vorlane to filter it here.";

// The path's bytes made absolute; no conversion through text, which could make two names one.
std::string absolute(const std::string& file) {
    return std::filesystem::absolute(file).lexically_normal().string();
}

bool instanceRunning() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()->isServiceRegistered(VorlaneBus::kService);
}

BusClient::Answer send(const CommandLine::Request& request) {
    VorlaneBus::RegisterTypes();
    QDBusInterface program(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                           QDBusConnection::sessionBus());
    program.setTimeout(kReplyTimeoutMs);
    std::vector<std::string> files;
    for (const std::string& file : request.Files)
        files.push_back(absolute(file));

    BusClient::Answer answer;
    if (request.What == CommandLine::Action::Filter) {
        QStringList names;
        for (const std::string& name : request.FilterNames)
            names << QtText::fromUtf8(name);
        BusItems items;
        if (request.Text)
            items.push_back({false, *request.Text});
        for (const std::string& file : files)
            items.push_back({true, file});
        if (VorlaneBus::TextSize({items.begin(), items.end()}) > VorlaneBus::kLargestText)
            return {{}, kTooLarge};
        const QDBusReply<BusItems> reply =
            program.call("FilterDocuments", names, QVariant::fromValue(items));
        if (!reply.isValid())
            return {{}, QtText::toUtf8(reply.error().message())};
        for (const FilterRequest::Item& item : reply.value())
            if (!item.IsFile)
                answer.Output += item.Value;
        return answer;
    }
    const QDBusReply<void> reply =
        program.call(request.What == CommandLine::Action::Print ? "Print" : "Open",
                     QVariant::fromValue(VorlaneBus::ToBus(files)));
    if (!reply.isValid())
        answer.Error = QtText::toUtf8(reply.error().message());
    return answer;
}

} // namespace

namespace Forwarding {

const BusClient& Client() {
    static const BusClient client{.InstanceRunning = instanceRunning, .Send = send};
    return client;
}

} // namespace Forwarding
