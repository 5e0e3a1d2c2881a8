// Starts of the program on an X11 desktop with a window manager and a session bus, as a user's
// shell makes them: the one instance, its windows and its end.
#include "app/ipc/ProgramTestSupport.h"
#include "app/ipc/dbus/VorlaneBus.h"
#include "platform/testing/X11Peer.h"
#include "platform/testing/X11Windows.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

TEST(ProgramStartsOnTheDesktop, TenAtOnceMakeOneInstanceWithAWindowForEachFileThatQuitEnds) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    VorlaneBus::RegisterTypes();
    ProgramSandbox sandbox;
    sandbox.MarkStartedBefore();
    sandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    std::vector<std::string> names;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 10; ++i) {
        names.push_back("file" + std::to_string(i) + ".txt");
        const auto file = sandbox.Write(names.back(), "text\n");
        auto start = std::make_unique<QProcess>();
        start->setProcessEnvironment(sandbox.Environment());
        start->start(ProgramSandbox::Program(), {QString::fromStdString(file.string())});
        starts.push_back(std::move(start));
    }
    // Nine hand their file over and end; one stays: the instance.
    const auto running = [&] {
        return std::count_if(starts.begin(), starts.end(), [](const auto& start) {
            return start->state() != QProcess::NotRunning;
        });
    };
    const QDeadlineTimer deadline(120000);
    while (running() > 1 && !deadline.hasExpired())
        for (auto& start : starts)
            start->waitForFinished(20);
    ASSERT_EQ(running(), 1);
    QProcess* instance = nullptr;
    for (auto& start : starts) {
        if (start->state() != QProcess::NotRunning)
            instance = start.get();
        else
            EXPECT_EQ(start->exitCode(), 0) << start->readAllStandardError().toStdString();
    }
    EXPECT_TRUE(bus.Connection().interface()->isServiceRegistered(VorlaneBus::kService));

    // Every file named is open in a window of its own, and no other window shows.
    std::sort(names.begin(), names.end());
    const auto shown = [] {
        std::vector<std::string> windows = X11ClientWindowNames();
        std::sort(windows.begin(), windows.end());
        return windows;
    };
    EXPECT_TRUE(waitUntil([&] { return shown() == names; }, 60000))
        << ::testing::PrintToString(shown());

    // Another file and the quit right behind it: the quit comes while its window is opening.
    QDBusInterface program(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                           bus.Connection());
    program.call(
        QDBus::NoBlock, "Open",
        QVariant::fromValue(VorlaneBus::ToBus({sandbox.Write("last.txt", "x\n").string()})));
    program.call(QDBus::NoBlock, "Quit");
    ASSERT_TRUE(instance->waitForFinished(60000));
    EXPECT_EQ(instance->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance->exitCode(), 0) << instance->readAllStandardError().toStdString();
}
