// A request of another program, run by the instance on an X11 desktop with a window manager
// and a session bus, is stopped by Ctrl+. typed into the instance's document window, as a user
// types it: the caller hears that its request was stopped, and Quit then ends the instance.
#include "app/ipc/ProgramTestSupport.h"
#include "app/ipc/dbus/VorlaneBus.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/X11Windows.h"
#include "platform/testing/XTestInput.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>

TEST(RequestStop, CtrlPeriodInTheInstancesDocumentWindowStopsARequestsEndlessScript) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    VorlaneBus::RegisterTypes();
    ProgramSandbox sandbox;
    sandbox.MarkStartedBefore();
    sandbox.WriteScriptLibrary({{"Endless", "Do\nLoop"}});
    sandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    const auto file = sandbox.Write("document.txt", "text\n");
    QProcess instance;
    instance.setProcessEnvironment(sandbox.Environment());
    instance.start(ProgramSandbox::Program(), {QString::fromStdString(file.string())});
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto names = X11ClientWindowNames();
            return std::find(names.begin(), names.end(), "document.txt") != names.end();
        },
        60000));

    QProcess request;
    request.setProcessEnvironment(sandbox.Environment());
    request.start(ProgramSandbox::Program(), {"--filter", "Endless", "--string", "abc"});
    ASSERT_TRUE(request.waitForStarted(10000));
    // Typed again and again until the request ends: a key before its run has begun stops
    // nothing. Only a fault lets the minute pass.
    const QDeadlineTimer deadline(60000);
    while (!request.waitForFinished(500) && !deadline.hasExpired()) {
        XTestInput keys;
        keys.press(XK_Control_L);
        keys.press(XK_period);
        keys.release(XK_period);
        keys.release(XK_Control_L);
    }
    ASSERT_EQ(request.state(), QProcess::NotRunning) << "Ctrl+. did not stop the request";
    EXPECT_EQ(request.exitCode(), 1);
    EXPECT_EQ(request.readAllStandardOutput().toStdString(), "");
    EXPECT_NE(request.readAllStandardError().toStdString().find("stopped"), std::string::npos);

    QDBusInterface program(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                           bus.Connection());
    program.call(QDBus::NoBlock, "Quit");
    ASSERT_TRUE(instance.waitForFinished(60000));
    EXPECT_EQ(instance.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance.exitCode(), 0) << instance.readAllStandardError().toStdString();
    EXPECT_EQ(ProgramSandbox::Read(file), "text\n");
}
