#include "app/ipc/dbus/VorlaneService.h"

#include "common/QtText.h"

#include "app/application/FilterRequest.h"
#include "app/application/Globals.h"
#include "app/application/Vorlane.h"
#include "app/application/iAppWindows.h"
#include "app/ipc/OpenableFiles.h"
#include "app/ipc/dbus/BusRequest.h"
#include "common/Universals.h"
#include "core/text/streams/Utf8Validation.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

#include <unistd.h>

#include <filesystem>

namespace {

constexpr const char* kNoPrinter = "Vorlane could not print because no printer is available.";
constexpr const char* kNotUtf8 = "A text to filter is not UTF-8 text.";
constexpr const char* kResultTooLarge =
    "The filtered text is too large to go back over D-Bus: a reply carries at most 32 MiB.";

// The error of a request whose files are not all given by absolute paths; empty when they are.
QString relativePath(const std::vector<std::string>& files) {
    for (const std::string& file : files)
        if (!std::filesystem::path(file).is_absolute())
            return "Not an absolute path: " + QtText::fromUtf8(file);
    return {};
}

} // namespace

bool VorlaneService::Register() {
    VorlaneBus::RegisterTypes();
    return connection_.isConnected() &&
           connection_.registerObject(VorlaneBus::kPath, this, QDBusConnection::ExportAllSlots);
}

VorlaneService::~VorlaneService() {
    for (const Held& held : held_)
        connection_.send(held.Call.createErrorReply(VorlaneBus::kFailed,
                                                    "Vorlane quit before it could answer."));
}

void VorlaneService::Serve() {
    serving_ = true;
    // Answered in the order they came; the list is taken first, since an answer may yield to
    // events.
    const std::vector<Held> held = std::move(held_);
    held_.clear();
    for (const Held& request : held)
        request.Reply(request.Call);
}

void VorlaneService::answer(Answer answer) {
    setDelayedReply(true);
    if (serving_)
        answer(message());
    else
        held_.push_back({message(), std::move(answer)});
}

QDBusMessage VorlaneService::refusal(const QDBusMessage& call) const {
    const auto uid = connection_.interface()->serviceUid(call.service());
    if (uid.isValid() && uid.value() == ::getuid())
        return {};
    return call.createErrorReply(QDBusError::AccessDenied, "Vorlane serves only its own user.");
}

QDBusMessage VorlaneService::openDocuments(const QDBusMessage& call, const BusFiles& given,
                                           bool print) {
    if (QDBusMessage refused = refusal(call); refused.type() == QDBusMessage::ErrorMessage)
        return refused;
    const std::vector<std::string> files = VorlaneBus::FromBus(given);
    if (const QString relative = relativePath(files); !relative.isEmpty())
        return call.createErrorReply(VorlaneBus::kFailed, relative);
    const std::vector<std::filesystem::path> paths(files.begin(), files.end());
    OpenableFiles::Checked checked = OpenableFiles::Check(paths);
    // A print request without a printer opens nothing.
    if (print && !checked.Files.empty() && !Globals::PrinterAvailable()) {
        checked.Files.clear();
        checked.Problems.emplace_back(kNoPrinter);
    }
    // The windows open from the event loop, after the reply has gone out.
    if (!checked.Files.empty() || files.empty()) {
        QMetaObject::invokeMethod(
            this,
            [this, openable = checked.Files, print] {
                iAppWindows* windows = app_.GetWindows();
                if (!windows)
                    return;
                if (openable.empty())
                    windows->UserNewTextEditor();
                else
                    windows->OpenDocuments(openable, print);
            },
            Qt::QueuedConnection);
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
        if (QDBusMessage refused = refusal(call); refused.type() == QDBusMessage::ErrorMessage) {
            connection_.send(refused);
            return;
        }
        connection_.send(call.createReply());
        // After the reply has gone out: the close runs from the event loop.
        QMetaObject::invokeMethod(
            this, [this] { app_.QuitRequest(); }, Qt::QueuedConnection);
    });
}

void VorlaneService::filterDocuments(const QDBusMessage& call, const QStringList& names,
                                     const BusItems& items) {
    if (QDBusMessage refused = refusal(call); refused.type() == QDBusMessage::ErrorMessage) {
        connection_.send(refused);
        return;
    }
    std::vector<std::string> files;
    for (const FilterRequest::Item& item : items) {
        if (item.IsFile) {
            files.push_back(item.Value);
        } else if (!isWellFormedUtf8(item.Value.data(), item.Value.size())) {
            connection_.send(call.createErrorReply(VorlaneBus::kFailed, kNotUtf8));
            return;
        }
    }
    if (const QString relative = relativePath(files); !relative.isEmpty()) {
        connection_.send(call.createErrorReply(VorlaneBus::kFailed, relative));
        return;
    }
    std::vector<std::string> filterNames;
    for (const QString& name : names)
        filterNames.push_back(QtText::toUtf8(name));
    Vorlane* app = &app_;
    BusRequest::Start(connection_, call, [=](iFilterController& controller) {
        const auto filtered = FilterRequest::Run(
            filterNames, std::vector<FilterRequest::Item>(items.begin(), items.end()),
            app->GetBatchWindows(), &controller);
        if (VorlaneBus::TextSize(filtered) > VorlaneBus::kLargestText)
            Universals::ThrowError(kResultTooLarge);
        return QVariant::fromValue(BusItems(filtered.begin(), filtered.end()));
    });
}

BusItems VorlaneService::FilterDocuments(const QStringList& names, const BusItems& items) {
    answer([this, names, items](const QDBusMessage& call) { filterDocuments(call, names, items); });
    return {};
}

void VorlaneService::filterString(const QDBusMessage& call, const QString& request) {
    if (QDBusMessage refused = refusal(call); refused.type() == QDBusMessage::ErrorMessage) {
        connection_.send(refused);
        return;
    }
    const std::string whole = QtText::toUtf8(request);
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
    BusRequest::Start(connection_, call, [name, text](iFilterController& controller) {
        std::string filtered = text;
        if (!Globals::FilterApplyString(Globals::NamesToFilterList({name}), filtered, &controller))
            Universals::ThrowError("There is no filter named \"" + name + "\" in the library.");
        if (filtered.size() > VorlaneBus::kLargestText)
            Universals::ThrowError(kResultTooLarge);
        return QVariant(QtText::fromUtf8(filtered));
    });
}

QString VorlaneService::FilterString(const QString& request) {
    answer([this, request](const QDBusMessage& call) { return filterString(call, request); });
    return {};
}
