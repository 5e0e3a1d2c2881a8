/*
 * Answers the D-Bus calls that reach the running program. Each public slot first checks the
 * caller's user, and the slots that take files then check the paths, so a refused call gets its
 * error reply before anything is done. Opening, printing and quitting act on the application,
 * while the two filter slots hand a closure to BusRequest and leave the answer to it.
 */
#include "VorlaneService.h"

#include "QtText.h"

#include "BusRequest.h"
#include "FilterRequest.h"
#include "Globals.h"
#include "Universals.h"
#include "Vorlane.h"
#include "iAppWindows.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <unistd.h>

#include <filesystem>

bool VorlaneService::Register() {
    VorlaneBus::RegisterTypes();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // The object goes up before the name, so that a caller who finds the name also finds the
    // methods.
    if (!bus.registerObject(VorlaneBus::kPath, this, QDBusConnection::ExportAllSlots))
        return false;
    if (!bus.registerService(VorlaneBus::kService)) {
        // Without the name the object is withdrawn, so a failed registration leaves nothing
        // exported.
        bus.unregisterObject(VorlaneBus::kPath);
        return false;
    }
    return true;
}

bool VorlaneService::callerAllowed() {
    // The user id comes from the bus, looked up by the sender's connection name, not from anything
    // in the call.
    const auto uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == ::getuid())
        return true;
    sendErrorReply(QDBusError::AccessDenied, "Vorlane serves only its own user.");
    return false;
}

bool VorlaneService::pathsAbsolute(const QStringList& files) {
    // Ends at the first relative path, so a call gets one error reply at most; an empty list
    // passes.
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
    // Keeps Qt from replying when the slot returns, so the empty list returned below never reaches
    // the caller.
    setDelayedReply(true);
    Vorlane* app = &app_;
    // Names and items are captured by value, since the slot's arguments do not outlive the call.
    BusRequest::Start(connection(), message(), [=](iFilterController& controller) {
        const auto filtered = FilterRequest::Run(
            filterNames, std::vector<FilterRequest::Item>(items.begin(), items.end()),
            app->GetBatchWindows(), &controller);
        return QVariant::fromValue(BusItems(filtered.begin(), filtered.end()));
    });
    return {};
}

QString VorlaneService::FilterString(const QString& request) {
    if (!callerAllowed())
        return {};
    const std::string whole = request.toStdString();
    // "Cat To Dog\r\ncat" splits at the CR: the name is "Cat To Dog" and the text "\ncat", its LF
    // kept.
    size_t lineBreak = whole.find('\r');
    if (lineBreak == std::string::npos)
        lineBreak = whole.find('\n');
    const std::string name = lineBreak == std::string::npos ? "" : whole.substr(0, lineBreak);
    std::string text = lineBreak == std::string::npos ? "" : whole.substr(lineBreak + 1);
    // Without a line break both parts are empty, so this check covers that case too.
    if (name.empty() || text.empty()) {
        sendErrorReply(QDBusError::InvalidArgs,
                       "Give a filter name, a line break and the text to filter.");
        return {};
    }
    setDelayedReply(true);
    BusRequest::Start(connection(), message(), [name, text](iFilterController& controller) {
        std::string filtered = text;
        if (!Globals::FilterApplyString(Globals::NamesToFilterList({name}), filtered, &controller))
            Universals::ThrowError("There is no filter named \"" + name + "\" in the library.");
        return QVariant(QtText::fromUtf8(filtered));
    });
    return {};
}
