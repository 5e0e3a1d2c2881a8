#include "app/ipc/dbus/BusRequest.h"

#include "app/ipc/dbus/VorlaneBus.h"
#include "common/QtText.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/runtime/RuntimeException.h"

#include <QDBusServiceWatcher>

#include <memory>

void BusRequest::Start(const QDBusConnection& connection, const QDBusMessage& message, Work work) {
    std::make_shared<BusRequest>(connection, message, std::move(work))->Run();
}

BusRequest::BusRequest(const QDBusConnection& connection, const QDBusMessage& message, Work work)
    : connection_(connection), message_(message), work_(std::move(work)) {}

void BusRequest::Event_Run() {
    FilterStopSwitch stop;
    QDBusServiceWatcher watcher(message_.service(), connection_,
                                QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, [&stop] { stop.Stop(); });
    try {
        connection_.send(message_.createReply(work_(stop)));
    } catch (const RuntimeException& e) {
        connection_.send(
            message_.createErrorReply(VorlaneBus::kFailed, QtText::fromUtf8(e.Message())));
    }
}
