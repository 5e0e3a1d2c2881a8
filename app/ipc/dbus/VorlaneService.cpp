/*
 * Takes requests from the session bus and sees that each gets its reply, at once or later. A slot
 * hands its work to answer, which asks the bus for the caller's user id; answerKnownCaller then
 * runs the work, or keeps it in held_ until Serve. Work that opens windows or ends the program
 * goes through afterStartup, which parks it in afterStartup_ until Started and from then on posts
 * it to the event loop. Filter runs go to BusRequest together with the connection and the call to
 * reply to.
 */
#include "app/ipc/dbus/VorlaneService.h"

#include "common/QtText.h"

#include "app/application/FilterRequest.h"
#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "app/application/iWindowServices.h"
#include "app/ipc/OpenableFiles.h"
#include "app/ipc/dbus/BusRequest.h"
#include "common/Universals.h"
#include "core/text/streams/Utf8Validation.h"
#include "platform/runtime/RuntimeException.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* kNoPrinter = "Vorlane could not print because no printer is available.";
constexpr const char* kNotUtf8 = "A text to filter is not UTF-8 text.";
constexpr const char* kResultTooLarge =
    "The filtered text is too large to go back inside a D-Bus reply: FilterString answers at most "
    "100 MiB. Filter it with FilterDocuments, whose texts travel beside the message.";
static_assert(VorlaneBus::kLargestMessageText == size_t(100) << 20,
              "the message above names the limit");

// The error of a request whose files are not all given by absolute paths, or name one with a NUL
// byte, which no file's name holds and which would cut the name short; empty when all are fine.
QString refusedPath(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (file.find('\0') != std::string::npos) {
            // Only a copy is changed: "/tmp/a\0b" is shown as "/tmp/a?b". The NUL test comes
            // first, so a relative path with a NUL is reported for its NUL.
            std::string shown = file;
            std::replace(shown.begin(), shown.end(), '\0', '?');
            return "A path holds a NUL byte (shown as ?), which no file name can: " +
                   QtText::fromUtf8(shown);
        }
        if (!std::filesystem::path(file).is_absolute())
            return "Not an absolute path: " + QtText::fromUtf8(file);
    }
    return {};
}

// The connection keeps reading while two of the largest messages the bus carries are still being
// served: with libdbus's own limit (63 MiB) one large request stopped the connection's reading,
// and with it every reply the program waited for. Qt gives no call for this, so libdbus's own is
// used; the library is in the process with Qt D-Bus.
void readLargestMessages(const QDBusConnection& connection) {
    using SetLimit = void (*)(void* connection, long size);
    void* const bus = connection.internalPointer();
    // Looked up among the libraries already loaded, so nothing here links to libdbus directly.
    // When the name is not found dlsym gives null, and the connection keeps the limit it had.
    const auto setReceivedSize =
        reinterpret_cast<SetLimit>(::dlsym(RTLD_DEFAULT, "dbus_connection_set_max_received_size"));
    if (bus && setReceivedSize)
        setReceivedSize(bus, 2 * VorlaneBus::kLargestMessage);
}

} // namespace

bool VorlaneService::Register() {
    VorlaneBus::RegisterTypes();
    if (!connection_.isConnected())
        return false;
    readLargestMessages(connection_);
    // ExportAllSlots makes each public slot a bus method under its own name, so a slot added to
    // the class can be called at once and has to go through answer to get the user check.
    return connection_.registerObject(VorlaneBus::kPath, this, QDBusConnection::ExportAllSlots);
}

VorlaneService::~VorlaneService() {
    for (const Held& held : held_)
        connection_.send(held.Call.createErrorReply(VorlaneBus::kFailed,
                                                    "Vorlane quit before it could answer."));
}

void VorlaneService::Serve() {
    // Set before the loop: a request whose caller becomes known while an answer yields to events
    // is then answered directly, and does not land in held_, which this call has already emptied.
    serving_ = true;
    // Answered in the order they came; the list is taken first, since an answer may yield to
    // events.
    const std::vector<Held> held = std::move(held_);
    held_.clear();
    for (const Held& request : held)
        request.Reply(request.Call);
}

void VorlaneService::Started() {
    // Runs while started_ is still false: an Open held until now adds its window work to
    // afterStartup_, behind the work already waiting there, and held files are filtered without a
    // batch window.
    Serve();
    // Has to be true before the loop, or afterStartup would put the work back into afterStartup_
    // instead of posting it.
    started_ = true;
    const std::vector<std::function<void()>> waiting = std::move(afterStartup_);
    afterStartup_.clear();
    for (const auto& work : waiting)
        afterStartup(work);
}

void VorlaneService::afterStartup(std::function<void()> work) {
    if (!started_) {
        afterStartup_.push_back(std::move(work));
        return;
    }
    // From the event loop, after the reply has gone out.
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void VorlaneService::answer(Answer answer) {
    // This and message() need the slot's D-Bus context, which Qt provides only while the slot
    // runs; the call is copied because the lambda replies after the slot has returned.
    setDelayedReply(true);
    const QDBusMessage call = message();
    auto* const asked = new QDBusPendingCallWatcher(
        connection_.interface()->asyncCall("GetConnectionUnixUser", call.service()), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this,
            [this, call, answer = std::move(answer)](QDBusPendingCallWatcher* asked) {
                asked->deleteLater();
                const QDBusPendingReply<uint> uid = *asked;
                if (uid.isError()) {
                    connection_.send(call.createErrorReply(
                        VorlaneBus::kFailed,
                        "Vorlane could not learn from the bus which user sent the request, so it "
                        "did nothing: " +
                            uid.error().message()));
                    return;
                }
                // Compared with the real user id of this process, so root is refused too unless
                // the program runs as root.
                if (uid.value() != ::getuid()) {
                    connection_.send(call.createErrorReply(QDBusError::AccessDenied,
                                                           "Vorlane serves only its own user."));
                    return;
                }
                answerKnownCaller(call, answer);
            });
}

// Called only after the user check in answer, so Serve can run what is in held_ without asking the
// bus again.
void VorlaneService::answerKnownCaller(const QDBusMessage& call, const Answer& answer) {
    if (serving_)
        answer(call);
    else
        held_.push_back({call, answer});
}

// Returns the reply for the slot to send, after scheduling the window work. One path that
// refusedPath rejects refuses the whole request, but a file that Check rejects does not stop the
// others: of three files with one problem, two open and the reply is an error naming the third.
QDBusMessage VorlaneService::openDocuments(const QDBusMessage& call, const BusFiles& given,
                                           bool print) {
    const std::vector<std::string> files = VorlaneBus::FromBus(given);
    if (const QString refused = refusedPath(files); !refused.isEmpty())
        return call.createErrorReply(VorlaneBus::kFailed, refused);
    const std::vector<std::filesystem::path> paths(files.begin(), files.end());
    OpenableFiles::Checked checked = OpenableFiles::Check(paths);
    // A print request without a printer opens nothing.
    if (print && !checked.Files.empty() && !Globals::PrinterAvailable()) {
        checked.Files.clear();
        checked.Problems.emplace_back(kNoPrinter);
    }
    // Openable files are scheduled, and so is an empty request, which opens a new editor. When
    // files were given but none is left to open, nothing is scheduled, so no empty editor appears
    // beside the error.
    if (!checked.Files.empty() || files.empty()) {
        afterStartup([this, openable = checked.Files, print] {
            // Asked for when the work runs, not when the request is answered. The caller has its
            // reply by then, so a null ends the work silently.
            iWindowServices* windows = app_.GetWindows();
            if (!windows)
                return;
            if (openable.empty())
                windows->UserNewTextEditor();
            else
                windows->OpenDocuments(openable, print);
        });
    }
    if (checked.Problems.empty())
        return call.createReply();
    return call.createErrorReply(VorlaneBus::kFailed,
                                 QtText::fromUtf8(OpenableFiles::Joined(checked.Problems)));
}

void VorlaneService::Open(const BusFiles& files) {
    answer([this, files](const QDBusMessage& call) {
        connection_.send(openDocuments(call, files, false));
    });
}

void VorlaneService::Print(const BusFiles& files) {
    answer([this, files](const QDBusMessage& call) {
        connection_.send(openDocuments(call, files, true));
    });
}

void VorlaneService::Quit() {
    answer([this](const QDBusMessage& call) {
        connection_.send(call.createReply());
        afterStartup([this] { app_.QuitRequest(); });
    });
}

void VorlaneService::filterDocuments(const QDBusMessage& call, const QStringList& names,
                                     const BusItems& given, const BusTexts& texts) {
    std::vector<FilterRequest::Item> items(given.begin(), given.end());
    std::vector<std::string> files;
    try {
        VorlaneBus::PutTexts(items, texts);
    } catch (const RuntimeException& e) {
        connection_.send(
            call.createErrorReply(VorlaneBus::kFailed, QtText::fromUtf8(e.Message())));
        return;
    }
    for (const FilterRequest::Item& item : items) {
        if (item.IsFile) {
            files.push_back(item.Value);
        } else if (!isWellFormedUtf8(item.Value.data(), item.Value.size())) {
            connection_.send(call.createErrorReply(VorlaneBus::kFailed, kNotUtf8));
            return;
        }
    }
    if (const QString refused = refusedPath(files); !refused.isEmpty()) {
        connection_.send(call.createErrorReply(VorlaneBus::kFailed, refused));
        return;
    }
    std::vector<std::string> filterNames;
    for (const QString& name : names)
        filterNames.push_back(QtText::toUtf8(name));
    // Until start-up is over the files are filtered without a window.
    iBatchServices* const batchWindows = started_ ? app_.GetBatchWindows() : nullptr;
    // The lambda holds its own copies of the names and items, because the run goes on in another
    // thread after this method returns. batchWindows is a bare pointer and has to outlive the run.
    BusRequest::Start(
        connection_, call,
        [filterNames, items = std::move(items), batchWindows](iFilterController& controller) {
            std::vector<FilterRequest::Item> filtered =
                FilterRequest::Run(filterNames, items, batchWindows, &controller);
            // Done before BusItems is built, so that the item list is made from what TakeTexts
            // leaves in filtered.
            const BusTexts texts = VorlaneBus::TakeTexts(filtered);
            return QList<QVariant>{QVariant::fromValue(BusItems(filtered.begin(), filtered.end())),
                                   QVariant::fromValue(texts)};
        },
        BusRequest::Printed::InReply);
}

// The two unnamed parameters and the return value only give the bus method its signature: answer
// marks the reply as delayed, so Qt does not send them and the run replies itself.
BusItems VorlaneService::FilterDocuments(const QStringList& names, const BusItems& items,
                                         const BusTexts& texts, BusTexts&, BusTexts&) {
    answer([this, names, items, texts](const QDBusMessage& call) {
        filterDocuments(call, names, items, texts);
    });
    return {};
}

void VorlaneService::filterString(const QDBusMessage& call, const QString& request) {
    const std::string whole = QtText::toUtf8(request);
    // A CR anywhere in the request wins; an LF counts only when there is no CR at all. For
    // "Trim\rabc" lineBreak is 4, the name "Trim" and the text "abc". Without either, name and
    // text stay empty and the request is refused below.
    size_t lineBreak = whole.find('\r');
    if (lineBreak == std::string::npos)
        lineBreak = whole.find('\n');
    const std::string name = lineBreak == std::string::npos ? "" : whole.substr(0, lineBreak);
    const std::string text = lineBreak == std::string::npos ? "" : whole.substr(lineBreak + 1);
    if (name.empty() || text.empty()) {
        connection_.send(call.createErrorReply(
            QDBusError::InvalidArgs, "Give a filter name, a line break and the text to filter."));
        return;
    }
    BusRequest::Start(
        connection_, call,
        [name, text](iFilterController& controller) {
            std::string filtered = text;
            if (!Globals::FilterApplyString(Globals::NamesToFilterList({name}), filtered,
                                            &controller))
                Universals::ThrowError("There is no filter named \"" + name + "\" in the library.");
            if (filtered.size() > VorlaneBus::kLargestMessageText)
                Universals::ThrowError(kResultTooLarge);
            return QList<QVariant>{QtText::fromUtf8(filtered)};
        },
        BusRequest::Printed::OnStandardError);
}

QString VorlaneService::FilterString(const QString& request) {
    answer([this, request](const QDBusMessage& call) { filterString(call, request); });
    return {};
}
