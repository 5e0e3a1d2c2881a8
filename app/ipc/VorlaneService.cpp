#include "VorlaneService.h"

#include "QtText.h"

#include "FilterRequest.h"
#include "FilterStopSwitch.h"
#include "Globals.h"
#include "RuntimeException.h"
#include "Vorlane.h"
#include "iAppWindows.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

#include <unistd.h>

#include <filesystem>

// Serving a request runs its filters here, on the main fiber, which yields to the event loop
// while they run: the bus's notice that the caller left arrives meanwhile and stops the run.
class VorlaneService::CallerWatch {
public:
    explicit CallerWatch(VorlaneService& service)
        : watcher_(service.message().service(), service.connection(),
                   QDBusServiceWatcher::WatchForUnregistration) {
        QObject::connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered,
                         [this] { switch_.Stop(); });
    }
    iFilterController* Controller() { return &switch_; }

private:
    FilterStopSwitch switch_;
    QDBusServiceWatcher watcher_;
};

bool VorlaneService::Register() {
    VorlaneBus::RegisterTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    if (!bus.registerObject(VorlaneBus::kPath, this, QDBusConnection::ExportAllSlots))
        return false;
    if (!bus.registerService(VorlaneBus::kService)) {
        bus.unregisterObject(VorlaneBus::kPath);
        return false;
    }
    return true;
}

bool VorlaneService::callerAllowed() {
    const auto uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == ::getuid())
        return true;
    sendErrorReply(QDBusError::AccessDenied, "Vorlane serves only its own user.");
    return false;
}

bool VorlaneService::pathsAbsolute(const QStringList& files) {
    for (const QString& file : files) {
        if (!std::filesystem::path(file.toStdString()).is_absolute()) {
            sendErrorReply(VorlaneBus::kFailed, "Not an absolute path: " + file);
            return false;
        }
    }
    return true;
}

void VorlaneService::openDocuments(const QStringList& files, bool print) {
    if (!callerAllowed() || !pathsAbsolute(files))
        return;
    iAppWindows* windows = app_.GetWindows();
    if (!windows)
        return;
    std::vector<std::filesystem::path> paths;
    for (const QString& file : files)
        paths.emplace_back(file.toStdString());
    windows->OpenDocuments(paths, print);
}

void VorlaneService::Open(const QStringList& files) {
    openDocuments(files, false);
}

void VorlaneService::Print(const QStringList& files) {
    openDocuments(files, true);
}

void VorlaneService::Quit() {
    if (!callerAllowed())
        return;
    // After the reply has gone out: the close runs from the event loop.
    QMetaObject::invokeMethod(
        this, [this] { app_.QuitRequest(); }, Qt::QueuedConnection);
}

BusItems VorlaneService::FilterDocuments(const QStringList& names, const BusItems& items) {
    if (!callerAllowed())
        return {};
    QStringList files;
    for (const FilterRequest::Item& item : items)
        if (item.IsFile)
            files << QString::fromStdString(item.Value);
    if (!pathsAbsolute(files))
        return {};
    std::vector<std::string> filterNames;
    for (const QString& name : names)
        filterNames.push_back(name.toStdString());
    try {
        CallerWatch watch(*this);
        const auto filtered = FilterRequest::Run(
            filterNames, std::vector<FilterRequest::Item>(items.begin(), items.end()),
            app_.GetBatchWindows(), watch.Controller());
        return BusItems(filtered.begin(), filtered.end());
    } catch (const RuntimeException& e) {
        sendErrorReply(VorlaneBus::kFailed, QString::fromStdString(e.Message()));
        return {};
    }
}

QString VorlaneService::FilterString(const QString& request) {
    if (!callerAllowed())
        return {};
    const std::string whole = request.toStdString();
    size_t lineBreak = whole.find('\r');
    if (lineBreak == std::string::npos)
        lineBreak = whole.find('\n');
    const std::string name = lineBreak == std::string::npos ? "" : whole.substr(0, lineBreak);
    std::string text = lineBreak == std::string::npos ? "" : whole.substr(lineBreak + 1);
    if (name.empty() || text.empty()) {
        sendErrorReply(QDBusError::InvalidArgs,
                       "Give a filter name, a line break and the text to filter.");
        return {};
    }
    try {
        CallerWatch watch(*this);
        if (Globals::FilterApplyString(Globals::NamesToFilterList({name}), text,
                                       watch.Controller()))
            return QtText::fromUtf8(text);
        sendErrorReply(VorlaneBus::kFailed, QString::fromStdString("There is no filter named \"" +
                                                                   name + "\" in the library."));
    } catch (const RuntimeException& e) {
        sendErrorReply(VorlaneBus::kFailed, QString::fromStdString(e.Message()));
    }
    return {};
}
