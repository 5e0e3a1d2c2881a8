#include "app/ipc/dbus/BusRequest.h"

#include "app/ipc/dbus/VorlaneBus.h"
#include "common/QtText.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/runtime/RuntimeException.h"

#include <QDBusServiceWatcher>
#include <QTimer>

#include <iostream>
#include <memory>

void BusRequest::Start(const QDBusConnection& connection, const QDBusMessage& message, Work work,
                       Printed printed) {
    std::make_shared<BusRequest>(connection, message, std::move(work), printed)->Run();
}

BusRequest::BusRequest(const QDBusConnection& connection, const QDBusMessage& message, Work work,
                       Printed printed)
    : connection_(connection), message_(message), work_(std::move(work)), printed_(printed) {}

void BusRequest::Event_Run() {
    FilterStopSwitch stop;
    QDBusServiceWatcher watcher(message_.service(), connection_,
                                QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, [&stop] { stop.Stop(); });
    QTimer working;
    QObject::connect(&working, &QTimer::timeout, [this] {
        connection_.send(QDBusMessage::createTargetedSignal(
            message_.service(), VorlaneBus::kPath, VorlaneBus::kInterface, VorlaneBus::kWorking));
    });
    working.start(VorlaneBus::kWorkingEveryMs);
    QDBusMessage reply;
    try {
        reply = message_.createReply(work_(stop));
    } catch (const RuntimeException& e) {
        reply = message_.createErrorReply(VorlaneBus::kFailed, QtText::fromUtf8(e.Message()));
    }
    working.stop();
    if (printed_ == Printed::OnStandardError) {
        std::cerr << stop.Printed() << std::flush;
    } else {
        try {
            reply << QVariant::fromValue(SealedTexts::Seal({stop.Printed()}));
        } catch (const RuntimeException& e) {
            reply =
                message_.createErrorReply(VorlaneBus::kFailed, QtText::fromUtf8(e.Message()));
        }
    }
    connection_.send(reply);
}
