#include "app/ipc/dbus/BusRequest.h"

#include "app/ipc/dbus/VorlaneBus.h"
#include "common/QtText.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/runtime/RuntimeException.h"

#include <QDBusServiceWatcher>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Tells the caller every little while that its run still works, from a thread of its own: a
// filter step can hold the program's event loop for longer than the caller's silence limit (a
// sort of a large text does, on a busy machine), and the caller must not give up on a run that
// works. A program that is stopped or gone still falls silent.
class WorkingSignal {
public:
    WorkingSignal(const QDBusConnection& connection, const QString& caller)
        : thread_([this, connection, caller] { signalUntilDone(connection, caller); }) {}
    ~WorkingSignal() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    WorkingSignal(const WorkingSignal&) = delete;
    WorkingSignal& operator=(const WorkingSignal&) = delete;

private:
    void signalUntilDone(QDBusConnection connection, const QString& caller) {
        std::unique_lock lock(mutex_);
        while (!ended_.wait_for(lock, std::chrono::milliseconds(VorlaneBus::kWorkingEveryMs),
                                [this] { return done_; }))
            connection.send(QDBusMessage::createTargetedSignal(
                caller, VorlaneBus::kPath, VorlaneBus::kInterface, VorlaneBus::kWorking));
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace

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
    QDBusMessage reply;
    {
        const WorkingSignal working(connection_, message_.service());
        try {
            reply = message_.createReply(work_(stop));
        } catch (const RuntimeException& e) {
            reply = message_.createErrorReply(VorlaneBus::kFailed, QtText::fromUtf8(e.Message()));
        }
    }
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
