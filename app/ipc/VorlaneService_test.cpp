// The D-Bus path end to end: a running program on a private session bus, second starts that
// hand their requests to it, and direct calls of its methods.
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/Vorlane.h"
#include "app/ipc/ProgramTestSupport.h"
#include "app/ipc/dbus/VorlaneBus.h"
#include "app/ipc/dbus/VorlaneService.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/model/FilterStopSwitch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace {

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.Address().isEmpty());
        VorlaneBus::RegisterTypes();
        instanceSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        // No printer, whatever the machine has: the print server is one that is not there.
        instanceSandbox.SetEnvironment("CUPS_SERVER", "/nonexistent/cups.sock");
        clientSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        // The client holds no library: only the running program can answer its filters.
        std::filesystem::remove(clientSandbox.PreferencesFolder() / "Vorlane Filters.xml");
        instanceSandbox.MarkStartedBefore();
        instance.setProcessEnvironment(instanceSandbox.Environment());
        instance.start(ProgramSandbox::Program(), {});
        ASSERT_TRUE(instance.waitForStarted());
        QDBusConnection connection = bus.Connection();
        for (int attempt = 0; attempt < 600 && !registered(connection); ++attempt)
            QThread::msleep(50);
        ASSERT_TRUE(registered(connection)) << instance.readAllStandardError().toStdString();
    }
    void TearDown() override {
        if (instance.state() != QProcess::NotRunning) {
            instance.kill();
            instance.waitForFinished();
        }
    }
    static bool registered(QDBusConnection& connection) {
        return connection.interface()->isServiceRegistered(VorlaneBus::kService);
    }
    QDBusInterface Service() {
        return QDBusInterface(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                              bus.Connection());
    }

    PrivateBus bus;
    ProgramSandbox instanceSandbox;
    ProgramSandbox clientSandbox;
    QProcess instance;
};

// Runs the event loop until the condition holds, within a bound that only a fault reaches.
bool waitUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QString path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// Paths as the program's Open and Print take them.
QVariant files(const std::vector<std::string>& paths) {
    return QVariant::fromValue(VorlaneBus::ToBus(paths));
}

// A second start, what it must end with, and the texts its standard error must hold.
struct SecondStart {
    const char* label;
    QStringList arguments;
    int status;
    std::vector<std::string> told;
};

void expectAnswered(const ProgramResult& result, const SecondStart& start) {
    EXPECT_EQ(result.Status, start.status) << start.label << ": " << result.Err;
    for (const std::string& told : start.told)
        EXPECT_NE(result.Err.find(told), std::string::npos) << start.label << ": " << result.Err;
}

} // namespace

TEST_F(RunningProgram, ASecondStartHandsItsFilterRequestToTheRunningProgram) {
    const auto file = clientSandbox.Write("file.txt", "cat=bird\n");
    struct Case {
        const char* label;
        QStringList arguments;
        std::string input;
        int status;
        std::string output;
    };
    const std::vector<Case> cases = {
        {"string", {"--filter", "Cat To Dog", "--string", "a cat"}, "", 0, "a dog"},
        {"standard input", {"--filter", "Swap Pairs"}, "x=y\n", 0, "y=x\n"},
        {"file, two filters",
         {"--filter", "Cat To Dog", "--filter", "Swap Pairs", path(file)},
         "",
         0,
         ""},
        {"missing name", {"--filter", "Nope", path(file)}, "", 1, ""},
    };
    for (const Case& c : cases) {
        const ProgramResult result = clientSandbox.Run(c.arguments, c.input);
        EXPECT_EQ(result.Status, c.status) << c.label << ": " << result.Err;
        EXPECT_EQ(result.Out, c.output) << c.label;
    }
    EXPECT_EQ(ProgramSandbox::Read(file), "bird=dog\n");
}

// The command looks for the bus where the D-Bus library does: the address in the environment,
// else the user's bus in the runtime folder. With neither it filters here, where the client's
// own library cannot give the filter; what reading that library told stays unseen when the
// running program takes the request.
TEST_F(RunningProgram, ASecondStartReachesTheProgramWhereverTheBusIsFound) {
    const QTemporaryDir emptyRuntime;
    const struct {
        const char* label;
        const char* variable;
        QString value;
        bool forwarded;
    } roads[] = {
        {"address", "DBUS_SESSION_BUS_ADDRESS", bus.Address(), true},
        {"the runtime folder's bus", "XDG_RUNTIME_DIR", bus.RuntimeFolder(), true},
        {"a runtime folder without a bus", "XDG_RUNTIME_DIR", emptyRuntime.path(), false},
    };
    const struct {
        const char* label;
        std::string text;
        // What reading it tells.
        std::string told;
    } libraries[] = {
        {"a file that is no library", "not a library",
         "There was a problem loading the main filter library file."},
        {"an unreadable item of the name",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
         R"( applicationversion="3"><filters type="list" version="1" count="0">)"
         R"(<item0 type="future filter" version="1">)"
         R"(<name type="string" version="1">Cat To Dog</name></item0></filters></root>)",
         "\"Cat To Dog\" (future filter)"},
    };
    for (const auto& road : roads) {
        for (const auto& library : libraries) {
            ProgramSandbox client;
            client.MarkStartedBefore();
            client.Write("config/Kelmorn Works/Vorlane/Vorlane Filters.xml", library.text);
            client.SetEnvironment(road.variable, road.value);
            const ProgramResult result =
                client.Run({"--filter", "Cat To Dog", "--string", "a cat"});
            const std::string label = std::string(road.label) + ", " + library.label;
            EXPECT_EQ(result.Status, road.forwarded ? 0 : 1) << label << ": " << result.Err;
            EXPECT_EQ(result.Out, road.forwarded ? "a dog" : "") << label;
            if (road.forwarded) {
                EXPECT_EQ(result.Err, "") << label;
                continue;
            }
            for (const std::string& told :
                 {library.told, std::string("There is no filter named \"Cat To Dog\"")})
                EXPECT_NE(result.Err.find(told), std::string::npos) << label << ": " << result.Err;
        }
    }
}

TEST_F(RunningProgram, ASecondStartWithFilesHandsThemOverAndEnds) {
    const auto file = clientSandbox.Write("open.txt", "text\n");
    const ProgramResult result = clientSandbox.Run({path(file)});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(instance.state(), QProcess::Running);
}

TEST_F(RunningProgram, AnswersItsMethods) {
    QDBusInterface service = Service();
    const QDBusReply<QString> filtered = service.call("FilterString", "Cat To Dog\r\ncat");
    ASSERT_TRUE(filtered.isValid()) << filtered.error().message().toStdString();
    EXPECT_EQ(filtered.value(), "\ndog"); // the LF of CR LF belongs to the text
    for (const char* malformed : {"Cat To Dog", "Cat To Dog\n", "\ncat", "Nope\ncat"})
        EXPECT_FALSE(QDBusReply<QString>(service.call("FilterString", malformed)).isValid())
            << malformed;

    const BusItems items = {{false, "cat"}, {false, "a=b"}};
    const QDBusReply<BusItems> reply = service.call(
        "FilterDocuments", QStringList{"Swap Pairs", "Cat To Dog"}, QVariant::fromValue(items));
    ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
    EXPECT_EQ(reply.value(), (BusItems{{false, "dog"}, {false, "b=a"}}));

    const BusItems refused[] = {{{true, "relative.txt"}}, {{false, "a cat \xff"}}};
    for (const BusItems& items : refused)
        EXPECT_FALSE(QDBusReply<BusItems>(service.call("FilterDocuments", QStringList{"Cat To Dog"},
                                                       QVariant::fromValue(items)))
                         .isValid())
            << items.front().Value;
}

TEST_F(RunningProgram, QuitClosesTheProgramWhichStoresItsPreferences) {
    // The program may end before the bus has carried its reply out, so the test waits for the
    // program, not for the reply.
    Service().call(QDBus::NoBlock, "Quit");
    ASSERT_TRUE(instance.waitForFinished(60000));
    EXPECT_EQ(instance.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance.exitCode(), 0) << instance.readAllStandardError().toStdString();
    // Stored whole at the close: the version joins the one key the test started with.
    EXPECT_NE(ProgramSandbox::Read(instanceSandbox.PreferencesFolder() / "Vorlane Preferences.xml")
                  .find("VmVyc2lvbg=="), // "Version"
              std::string::npos);
}

TEST_F(RunningProgram, ASecondStartIsToldOfFilesThatCannotBeOpenedAndTheProgramAnswersOn) {
    const auto file = clientSandbox.Write("open.txt", "text\n");
    const auto fifo = clientSandbox.Root() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto missing = clientSandbox.Root() / "missing.txt";
    const std::vector<SecondStart> starts = {
        {"missing", {path(missing)}, 1, {"no such file"}},
        {"fifo", {path(fifo)}, 1, {"not a regular file"}},
        {"a folder and a file",
         {path(clientSandbox.Root()), path(file)},
         1,
         {"a folder, not a file"}},
        {"print a fifo", {"--print", path(fifo)}, 1, {"not a regular file"}},
        {"print without a printer", {"--print", path(file)}, 1, {"no printer is available"}},
        {"no file: a new window", {}, 0, {}},
        {"a file", {path(file)}, 0, {}},
    };
    for (const SecondStart& start : starts) {
        expectAnswered(clientSandbox.Run(start.arguments), start);
        EXPECT_EQ(instance.state(), QProcess::Running) << start.label;
    }
}

TEST_F(RunningProgram, NamesThatAreNotUtf8AreHandedOverAsTheBytesTheShellGave) {
    const auto raw = clientSandbox.Write("a\xff.txt", "cat\n");
    // The name the raw one would become through replacement characters.
    const auto lookAlike = clientSandbox.Write("a\xef\xbf\xbd.txt", "cat\n");
    clientSandbox.Write("b\xff.txt", "text\n");
    struct Case {
        const char* label;
        std::string command;
        int status;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"filter", R"sh("$VORLANE" --filter "Cat To Dog" "$(printf 'a\377.txt')")sh", 0, ""},
        {"open", R"sh("$VORLANE" "$(printf 'b\377.txt')")sh", 0, ""},
        {"open a missing one", R"sh("$VORLANE" "$(printf 'c\377.txt')")sh", 1, "no such file"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = clientSandbox.RunShell(c.command);
        EXPECT_EQ(result.Status, c.status) << c.label << ": " << result.Err;
        EXPECT_NE(result.Err.find(c.told), std::string::npos) << c.label << ": " << result.Err;
    }
    EXPECT_EQ(ProgramSandbox::Read(raw), "dog\n");
    EXPECT_EQ(ProgramSandbox::Read(lookAlike), "cat\n");
}

TEST_F(RunningProgram, ATextTooLargeForTheBusIsRefusedAtOnceAndTheProgramKeepsItsName) {
    const std::string large((size_t(100) << 20), 'c');
    const ProgramResult result = clientSandbox.Run({"--filter", "Cat To Dog"}, large);
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Out.empty());
    EXPECT_NE(result.Err.find("too large"), std::string::npos) << result.Err;
    // The program still holds its name and answers.
    QDBusConnection connection = bus.Connection();
    EXPECT_TRUE(registered(connection));
    const QDBusReply<QString> filtered = Service().call("FilterString", "Cat To Dog\ncat");
    EXPECT_TRUE(filtered.isValid()) << filtered.error().message().toStdString();
}

TEST(VorlaneServiceHere, HeldRequestsAreAnsweredOnceItServesAndRefusedFilesOpenNoWindow) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    TemporaryUserFolders folders;
    Vorlane app;
    RecordingWindows windows;
    app.UseServices({.Windows = &windows});
    QDBusConnection serving = QDBusConnection::connectToBus(bus.Address(), "serving");
    const std::filesystem::path root = folders.Root();
    std::ofstream(root / "a.txt") << "a";
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    {
        VorlaneService service(app, serving);
        ASSERT_TRUE(service.Register());
        QDBusInterface program(serving.baseService(), VorlaneBus::kPath, VorlaneBus::kInterface,
                               bus.Connection());
        QDBusPendingCall refused = program.asyncCall(
            "Open", files({(root / "missing").string(), (root / "fifo").string()}));
        QDBusPendingCall mixed =
            program.asyncCall("Open", files({(root / "fifo").string(), (root / "a.txt").string()}));
        QDBusPendingCall none = program.asyncCall("Open", files({}));
        // Held while the program starts: a round trip of the bus passes unanswered.
        ASSERT_TRUE(QDBusReply<QString>(bus.Connection().interface()->call("GetId")).isValid());
        QCoreApplication::processEvents();
        EXPECT_FALSE(refused.isFinished());
        service.Serve();
        ASSERT_TRUE(waitUntil([&] { return none.isFinished(); }));
        ASSERT_TRUE(refused.isError());
        EXPECT_EQ(refused.error().message().count('\n'), 1)
            << refused.error().message().toStdString();
        EXPECT_TRUE(mixed.isError());
        EXPECT_FALSE(none.isError());
        ASSERT_TRUE(waitUntil([&] { return windows.calls.size() == 2; }));
        EXPECT_EQ(windows.calls,
                  (std::vector<std::string>{"OpenDocuments " + (root / "a.txt").string(),
                                            "UserNewTextEditor"}));
    }
    QDBusConnection::disconnectFromBus("serving");
    app.UseServices({});
}

TEST(VorlaneServiceHere, ARunWhoseCallerLeavesTheBusStops) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    Library library(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                    R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
                    R"( applicationversion="3"><filters type="list" version="1" count="1">)"
                    R"(<item0 type="basic script filter" version="1">)"
                    R"(<name type="string" version="1">Forever</name>)"
                    R"(<script type="string" version="1">While True)"
                    "\n"
                    R"(Wend</script></item0></filters></root>)");
    QDBusConnection serving = QDBusConnection::connectToBus(bus.Address(), "serving");
    {
        VorlaneService service(library.app, serving);
        ASSERT_TRUE(service.Register());
        service.Serve();
        // Another program asks and waits for the answer, then is killed.
        QProcess caller;
        caller.start("dbus-send",
                     {"--bus=" + bus.Address(), "--print-reply", "--reply-timeout=600000",
                      "--dest=" + serving.baseService(), VorlaneBus::kPath,
                      QString(VorlaneBus::kInterface) + ".FilterString", "string:Forever\ntext"});
        ASSERT_TRUE(caller.waitForStarted());
        ASSERT_TRUE(waitUntil([] { return FilterStopSwitch::AnyAlive(); }));
        caller.kill();
        caller.waitForFinished();
        // Its run ends without anyone else asking.
        EXPECT_TRUE(waitUntil([] { return !FilterStopSwitch::AnyAlive(); }));
        FilterStopSwitch::StopAll();
        waitUntil([] { return !FilterStopSwitch::AnyAlive(); });
    }
    QDBusConnection::disconnectFromBus("serving");
}

namespace {

// A running program whose library holds scripts: one that never ends, one that stops at a
// run-time error on its line 3 and one that puts an "x" in front of its text.
class RunningScripts : public RunningProgram {
protected:
    void SetUp() override {
        instanceSandbox.WriteScriptLibrary(
            {{"Forever", "While True\nWend"},
             {"Broken", "InsertString(\"x\", 0, 0)\nDim a(1) As Integer\na(9) = 1"},
             {"Prefix", "InsertString(\"x\", 0, 0)"}});
        RunningProgram::SetUp();
    }
};

} // namespace

namespace {

// Asks for a run of the endless script and, over another connection as from another program,
// for the Quit, in the order given: the program ends cleanly and the caller hears its run failed.
void runAndQuit(PrivateBus& bus, QProcess& instance, bool quitFirst) {
    QDBusInterface service(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface,
                           bus.Connection());
    QDBusConnection other = QDBusConnection::connectToBus(bus.Address(), "other");
    const auto quit = [&] {
        QDBusInterface(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface, other)
            .call(QDBus::NoBlock, "Quit");
    };
    if (quitFirst)
        quit();
    const QDBusPendingCall running = service.asyncCall("FilterString", "Forever\ntext");
    if (!quitFirst)
        quit();
    ASSERT_TRUE(instance.waitForFinished(60000));
    EXPECT_EQ(instance.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance.exitCode(), 0) << instance.readAllStandardError().toStdString();
    QDBusPendingCall(running).waitForFinished();
    EXPECT_TRUE(running.isError());
    QDBusConnection::disconnectFromBus("other");
}

} // namespace

TEST_F(RunningScripts, QuitEndsTheProgramAndTheCallerOfTheRunHearsItFailed) {
    runAndQuit(bus, instance, false);
}

// The request may come while the program quits, or reach it before its run had a turn: that run
// escapes the Quit's stop and must still end before the program's objects go.
TEST_F(RunningScripts, ARunThatComesAsTheProgramQuitsEndsWithIt) {
    runAndQuit(bus, instance, true);
}

TEST_F(RunningScripts, AForwardedFilterRequestFailsAsItWouldWithoutTheProgram) {
    const auto good = clientSandbox.Write("good.txt", "text\n");
    const auto other = clientSandbox.Write("other.txt", "text\n");
    const auto missing = clientSandbox.Root() / "missing.txt";
    const auto gone = clientSandbox.Root() / "gone.txt";
    ASSERT_EQ(::symlink(other.c_str(), (clientSandbox.Root() / "link.txt").c_str()), 0);
    const std::vector<SecondStart> starts = {
        {"every file skipped",
         {"--filter", "Prefix", path(missing), path(gone)},
         1,
         {missing.string() + ":", gone.string() + ":"}},
        {"a script error", {"--filter", "Broken", path(good)}, 1, {"line 3"}},
        {"one file done, one skipped",
         {"--filter", "Prefix", path(missing), path(good)},
         1,
         {missing.string() + ":"}},
        {"a file and a link to it", {"--filter", "Prefix", path(other), "link.txt"}, 0, {}},
    };
    for (const SecondStart& start : starts) {
        std::string command = "\"$VORLANE\"";
        for (const QString& argument : start.arguments)
            command += " '" + argument.toStdString() + "'";
        const ProgramResult result = clientSandbox.RunShell(command);
        expectAnswered(result, start);
        EXPECT_EQ(result.Out, "") << start.label;
        EXPECT_EQ(instance.state(), QProcess::Running) << start.label;
    }
    // The script error wrote nothing; the good file was filtered once, the linked one once.
    EXPECT_EQ(ProgramSandbox::Read(good), "xtext\n");
    EXPECT_EQ(ProgramSandbox::Read(other), "xtext\n");
}
