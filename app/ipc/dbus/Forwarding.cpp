/*
 * Hands a command-line request to the instance that owns the bus name and turns its reply into a
 * BusClient::Answer. send makes the file paths absolute and then calls Open or Print itself, or
 * leaves a filter run to filter, which passes its texts in a sealed memory file. Both wait for the
 * reply in callAndWait. A call that the bus or the instance refuses comes back as the answer's
 * Error.
 */
#include "app/ipc/dbus/Forwarding.h"

#include "app/ipc/dbus/VorlaneBus.h"
#include "common/QtText.h"
#include "platform/runtime/RuntimeException.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>
#include <limits>

namespace {

constexpr const char* kSilent =
    "The running Vorlane has not answered the request and has said nothing of working on it for "
    "60 seconds, so it was given up; whether it was carried out is not known.";
constexpr const char* kNoDescriptors =
    "The session bus does not pass file descriptors, by which texts go to the running Vorlane. "
    "Quit Vorlane to filter them here.";
constexpr const char* kUnknownForm =
    "The running Vorlane answered the request in a form this one does not know.";
static_assert(VorlaneBus::kSilenceLimitMs == 60000, "the message above names the limit");

// The path's bytes made absolute; no conversion through text, which could make two names one.
std::string absolute(const std::string& file) {
    // The running program has a working directory of its own, so a relative name must be resolved
    // here: started in /tmp, ./a/../b.txt goes out as /tmp/b.txt.
    return std::filesystem::absolute(file).lexically_normal().string();
}

bool instanceRunning() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connection interface() gives null, so isConnected is asked first.
    return bus.isConnected() && bus.interface()->isServiceRegistered(VorlaneBus::kService);
}

// The reply to the call. A long run answers late, so there is no fixed limit on the wait: while
// the program signals that the run still works the caller waits on, and once it has been silent
// for the limit the wait ends with an error saying so.
QDBusMessage callAndWait(QDBusConnection& bus, const QDBusMessage& call) {
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(VorlaneBus::kSilenceLimitMs);
    // Connected before the call goes out, so that no early signal is missed. Calling start on a
    // running timer sets it back to the full interval: a signal at 50 seconds moves the end of the
    // wait to 110.
    bus.connect(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                VorlaneBus::kWorking, &silence, SLOT(start()));
    // The largest int means no timeout to D-Bus, which would otherwise end the call by its own
    // shorter default; the silence timer alone bounds the wait.
    QDBusPendingCallWatcher reply(bus.asyncCall(call, std::numeric_limits<int>::max()));
    QEventLoop loop;
    QObject::connect(&reply, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QObject::connect(&silence, &QTimer::timeout, &loop, &QEventLoop::quit);
    silence.start();
    if (!reply.isFinished())
        loop.exec();
    bus.disconnect(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                   VorlaneBus::kWorking, &silence, SLOT(start()));
    // No reply even now means the timer ended the loop. The error has the form of one from the
    // bus, so callers need to look only at the reply's type.
    if (!reply.isFinished())
        return QDBusMessage::createError(VorlaneBus::kFailed, kSilent);
    return reply.reply();
}

BusClient::Answer failed(const QString& message) {
    BusClient::Answer answer;
    answer.Error = QtText::toUtf8(message);
    return answer;
}

BusClient::Answer filter(QDBusConnection& bus, const CommandLine::Request& request,
                         const std::vector<std::string>& files) {
    if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return failed(kNoDescriptors);
    QStringList names;
    for (const std::string& name : request.FilterNames)
        names << QtText::fromUtf8(name);
    std::vector<FilterRequest::Item> items;
    if (request.Text)
        items.push_back({false, *request.Text});
    for (const std::string& file : files)
        items.push_back({true, file});
    QDBusMessage call = QDBusMessage::createMethodCall(VorlaneBus::kService, VorlaneBus::kPath,
                                                       VorlaneBus::kInterface, "FilterDocuments");
    BusClient::Answer answer;
    try {
        // TakeTexts empties the text items, so it must run before the items are copied into the
        // call; otherwise the texts would also travel inside the message.
        const BusTexts texts = VorlaneBus::TakeTexts(items);
        call << names << QVariant::fromValue(BusItems(items.begin(), items.end()))
             << QVariant::fromValue(texts);
        const QDBusMessage reply = callAndWait(bus, call);
        // Both the answer and the error of a run end with what its scripts printed.
        const QList<QVariant> values = reply.arguments();
        // A reply holds items, texts and printed output, so the output is at index 2 of 3 values;
        // an error holds its message and the output, index 1 of 2. An error without output, such
        // as the silence error, fails the size check and adds nothing.
        const qsizetype printedAt = reply.type() == QDBusMessage::ReplyMessage ? 2 : 1;
        if (values.size() == printedAt + 1)
            for (const std::string& printed :
                 SealedTexts::Open(qdbus_cast<BusTexts>(values[printedAt])))
                answer.Printed += printed;
        if (reply.type() != QDBusMessage::ReplyMessage) {
            answer.Error = QtText::toUtf8(reply.errorMessage());
            return answer;
        }
        if (values.size() != 3)
            return failed(kUnknownForm);
        const BusItems answered = qdbus_cast<BusItems>(values[0]);
        std::vector<FilterRequest::Item> filtered(answered.begin(), answered.end());
        VorlaneBus::PutTexts(filtered, qdbus_cast<BusTexts>(values[1]));
        // File items are passed over: only the results of text items form the output.
        for (const FilterRequest::Item& item : filtered)
            if (!item.IsFile)
                answer.Output += item.Value;
    } catch (const RuntimeException& e) {
        answer.Error = e.Message();
    }
    return answer;
}

BusClient::Answer send(const CommandLine::Request& request) {
    VorlaneBus::RegisterTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    std::vector<std::string> files;
    for (const std::string& file : request.Files)
        files.push_back(absolute(file));
    if (request.What == CommandLine::Action::Filter)
        return filter(bus, request, files);
    QDBusMessage call = QDBusMessage::createMethodCall(
        VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
        request.What == CommandLine::Action::Print ? "Print" : "Open");
    call << QVariant::fromValue(VorlaneBus::ToBus(files));
    const QDBusMessage reply = callAndWait(bus, call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return failed(reply.errorMessage());
    return {};
}

} // namespace

namespace Forwarding {

const BusClient& Client() {
    static const BusClient client{.InstanceRunning = instanceRunning, .Send = send};
    return client;
}

} // namespace Forwarding
