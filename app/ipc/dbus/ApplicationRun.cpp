#include "app/ipc/dbus/ApplicationRun.h"

#include "app/application/Globals.h"
#include "app/application/InstalledVorlane.h"
#include "app/application/iWindowServices.h"
#include "app/ipc/ConsoleSession.h"
#include "app/ipc/OpenableFiles.h"
#include "app/ipc/dbus/Forwarding.h"
#include "app/ipc/dbus/StartupServing.h"
#include "app/ipc/dbus/VorlaneBus.h"
#include "app/ipc/dbus/VorlaneService.h"
#include "platform/threads/Threads.h"

#include <QDBusConnection>
#include <QEventLoopLocker>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ApplicationRun {

int Run(const CommandLine::Request& request, const ProgramRun::WindowLayer* windows) {
    // Without a session bus every start is an instance of its own, unreachable by others.
    const bool bus = QDBusConnection::sessionBus().isConnected();
    ConsoleSession session;
    InstalledVorlane app;
    app.UseServices(session.Services());
    // Requests of other starts are held until the library is open (see StartupServing); what
    // they ask of windows waits until start-up is over, since start-up yields to events and a
    // Quit or a window opened in the middle of it would meet a half-opened application.
    VorlaneService service(app);
    // The object first, then the name, in one step that decides which start is the instance: a
    // request that comes the moment the name is taken finds the object there.
    const bool registered = bus && service.Register();
    if (registered && !QDBusConnection::sessionBus().registerService(VorlaneBus::kService))
        return ProgramRun::Forward(Forwarding::Client(), request);
    if (!registered)
        ConsoleSession::Fail(
            "The D-Bus service could not be registered; other programs cannot reach Vorlane.");
    std::vector<std::filesystem::path> given;
    for (const std::string& file : request.Files)
        given.push_back(std::filesystem::absolute(file));
    const OpenableFiles::Checked checked = OpenableFiles::Check(given);
    for (const std::string& problem : checked.Problems)
        ConsoleSession::Fail(problem);
    // Files were asked for and none can be opened: the request failed, nothing starts.
    if (!given.empty() && checked.Files.empty())
        return ConsoleSession::kFailed;
    const std::shared_ptr<void> installed =
        windows && windows->Install ? windows->Install(app) : nullptr;
    if (request.What == CommandLine::Action::Print && !Globals::PrinterAvailable())
        return ConsoleSession::Fail("Vorlane could not print because no printer is available.");
    StartupServing serving(app, service);
    app.Event_Open();
    serving.Serve();
    if (app.IsQuitting())
        return 0;
    if (request.What == CommandLine::Action::Print) {
        if (iWindowServices* windows = app.GetWindows())
            windows->OpenDocuments(checked.Files, true);
    } else {
        for (const auto& file : checked.Files)
            app.Event_OpenDocument(file);
    }
    // From here the program ends by Qt's own rule: once no window is open and nothing keeps it
    // running (a watched hot task, the status-bar menu). A start-up that opened no window ends
    // it at once, as its last window closing would, instead of leaving it unreachable.
    auto startup = std::make_unique<QEventLoopLocker>();
    QTimer::singleShot(0, [&startup] { startup.reset(); });
    // What requests asked of windows meanwhile is done from the running event loop.
    QTimer::singleShot(0, &service, [&service] { service.Started(); });
    const int status = QCoreApplication::exec();
    // A run the quit has stopped may not have had its turn to end yet, and one that came while
    // the program quit was never stopped: every thread ends here, while all it uses is still
    // there, and none is left to unwind during the program's exit.
    Threads::StopAll();
    // Qt ended the loop by itself (the last window closed, or the Exit command): the services
    // still need their Close. A Quit asked of the application already had it, or must not.
    if (!app.IsQuitting())
        app.Event_Close();
    return checked.Problems.empty() ? status : ConsoleSession::kFailed;
}

} // namespace ApplicationRun
