// The D-Bus path end to end: a running program on a private session bus, second starts that
// hand their requests to it, and direct calls of its methods.
#include "app/application/AppTestSupport.h"
#include "app/application/FilterLibraryTestSupport.h"
#include "app/application/InstalledVorlane.h"
#include "app/ipc/ProgramTestSupport.h"
#include "app/ipc/dbus/VorlaneBus.h"
#include "app/ipc/dbus/VorlaneService.h"
#include "app/prefs/PrefsTestSupport.h"
#include "filters/model/FilterStopSwitch.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

struct RunningProgramStarter {
    static bool Registered(QDBusConnection& connection) {
        return connection.interface()->isServiceRegistered(VorlaneBus::kService);
    }
    // Starts the program as the instance on the bus, and returns once it holds its name.
    static void Start(PrivateBus& bus, const ProgramSandbox& sandbox, QProcess& instance) {
        instance.setProcessEnvironment(sandbox.Environment());
        instance.start(ProgramSandbox::Program(), {});
        ASSERT_TRUE(instance.waitForStarted());
        QDBusConnection connection = bus.Connection();
        for (int attempt = 0; attempt < 600 && !Registered(connection); ++attempt)
            QThread::msleep(50);
        ASSERT_TRUE(Registered(connection)) << instance.readAllStandardError().toStdString();
    }
};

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
        RunningProgramStarter::Start(bus, instanceSandbox, instance);
    }

    void TearDown() override {
        if (instance.state() != QProcess::NotRunning) {
            instance.kill();
            instance.waitForFinished();
        }
    }
    static bool registered(QDBusConnection& connection) {
        return RunningProgramStarter::Registered(connection);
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

// Calls the method of the service served on the connection, from the caller. No QDBusInterface:
// it would ask the service to describe itself and wait, with the service in this same process.
QDBusPendingCall callFrom(QDBusConnection caller, const QDBusConnection& serving,
                          const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(serving.baseService(), VorlaneBus::kPath,
                                                       VorlaneBus::kInterface, method);
    call.setArguments(arguments);
    return caller.asyncCall(call);
}

// What FilterDocuments answered: the items with their texts, what the run printed, or the error.
struct Filtered {
    std::vector<FilterRequest::Item> Items;
    std::string Printed;
    std::string Error;
};

Filtered filterDocuments(QDBusInterface& service, const QStringList& names,
                         std::vector<FilterRequest::Item> items) {
    const BusTexts texts = VorlaneBus::TakeTexts(items);
    const QDBusMessage reply = service.call(
        "FilterDocuments", names, QVariant::fromValue(BusItems(items.begin(), items.end())),
        QVariant::fromValue(texts));
    Filtered filtered;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        filtered.Error = reply.errorMessage().toStdString();
        return filtered;
    }
    const BusItems answered = qdbus_cast<BusItems>(reply.arguments().at(0));
    filtered.Items.assign(answered.begin(), answered.end());
    VorlaneBus::PutTexts(filtered.Items, qdbus_cast<BusTexts>(reply.arguments().at(1)));
    for (const std::string& printed :
         SealedTexts::Open(qdbus_cast<BusTexts>(reply.arguments().at(2))))
        filtered.Printed += printed;
    return filtered;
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

    const Filtered documents =
        filterDocuments(service, {"Swap Pairs", "Cat To Dog"}, {{false, "cat"}, {false, "a=b"}});
    ASSERT_EQ(documents.Error, "");
    EXPECT_EQ(documents.Items, (std::vector<FilterRequest::Item>{{false, "dog"}, {false, "b=a"}}));

    const std::vector<FilterRequest::Item> refused[] = {{{true, "relative.txt"}},
                                                        {{false, "a cat \xff"}}};
    for (const auto& items : refused)
        EXPECT_NE(filterDocuments(service, {"Cat To Dog"}, items).Error, "") << items.front().Value;

    // Texts that do not come as they should: in a file that is not sealed, or not of the lengths
    // given.
    const auto unsealed = [](const std::string& text) {
        QTemporaryFile file;
        file.open();
        file.write(text.data(), qint64(text.size()));
        file.flush();
        return BusTexts{QDBusUnixFileDescriptor(int(file.handle())), {qulonglong(text.size())}};
    };
    BusTexts shorter = SealedTexts::Seal({"cat"});
    shorter.Lengths = {4};
    BusTexts fewer = SealedTexts::Seal({"cat", "cat"});
    fewer.Lengths = {3};
    const struct {
        const char* label;
        BusTexts texts;
    } malformed[] = {
        {"unsealed", unsealed("cat")}, {"shorter than said", shorter}, {"longer than said", fewer}};
    for (const auto& texts : malformed) {
        const QDBusReply<BusItems> reply = service.call(
            "FilterDocuments", QStringList{"Cat To Dog"},
            QVariant::fromValue(BusItems{{false, ""}}), QVariant::fromValue(texts.texts));
        ASSERT_FALSE(reply.isValid()) << texts.label;
        EXPECT_EQ(reply.error().name(), VorlaneBus::kFailed) << texts.label;
    }
}

// A path with a NUL byte names no file; cut at the NUL it would name another, which stays as it
// was.
TEST_F(RunningProgram, APathWithANulByteIsRefused) {
    const auto file = instanceSandbox.Write("a.txt", "cat\n");
    const std::string withNul = file.string() + std::string("\0.bak", 5);
    QDBusInterface service = Service();
    for (const char* method : {"Open", "Print"}) {
        const QDBusReply<void> reply = service.call(method, files({withNul}));
        ASSERT_FALSE(reply.isValid()) << method;
        EXPECT_NE(reply.error().message().indexOf("NUL"), -1) << method;
    }
    const Filtered filtered = filterDocuments(service, {"Cat To Dog"}, {{true, withNul}});
    EXPECT_NE(filtered.Error.find("NUL"), std::string::npos) << filtered.Error;
    EXPECT_EQ(ProgramSandbox::Read(file), "cat\n");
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

// A file that the running program cannot filter is told to the second start as it would be
// without the program: the reason alone, with no error number and no table name of an encoding.
TEST_F(RunningProgram, AFileThatCannotBeFilteredIsToldAsWithoutTheProgram) {
    const auto readOnly = clientSandbox.Write("ro.txt", "a cat\n");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const auto undecodable = clientSandbox.Write("bad.txt", "caf\xFF cat\n");
    const std::vector<SecondStart> starts = {
        {"an unwritable file",
         {"--filter", "Cat To Dog", path(readOnly)},
         1,
         {"\nvorlane: " + readOnly.string() + ": you may not write it.\n"}},
        {"a file that is not text in the default encoding",
         {"--filter", "Cat To Dog", path(undecodable)},
         1,
         {"\nvorlane: " + undecodable.string() +
          ": it is not text in the encoding System Default.\n"}},
    };
    for (const SecondStart& start : starts) {
        const ProgramResult result = clientSandbox.Run(start.arguments);
        expectAnswered({result.Status, result.Out, "\n" + result.Err}, start);
        EXPECT_EQ(result.Err.find("SystemDefault"), std::string::npos) << result.Err;
    }
    EXPECT_EQ(ProgramSandbox::Read(readOnly), "a cat\n");
    EXPECT_EQ(instance.state(), QProcess::Running);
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

namespace {

// Lines of eight hexadecimal digits in an order of their own, about the size given.
void writeLines(const std::filesystem::path& file, size_t size) {
    std::string lines(size - size % 9, '\n');
    uint32_t value = 12345;
    static const char kDigits[] = "0123456789abcdef";
    for (size_t at = 0; at < lines.size(); at += 9) {
        value = value * 1664525u + 1013904223u;
        for (int digit = 0; digit < 8; ++digit)
            lines[at + size_t(digit)] = kDigits[(value >> (4 * (7 - digit))) & 15];
    }
    std::ofstream(file, std::ios::binary) << lines;
}

QByteArray sha256(const std::filesystem::path& file) {
    QFile opened(QString::fromStdString(file.string()));
    opened.open(QIODevice::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&opened);
    return hash.result().toHex();
}

} // namespace

// Texts travel beside the messages, so a text of any size the program filters comes back through
// the running program as it does without one, and the program answers on under its name. The
// text is larger than the largest message the bus carries (128 MiB).
TEST_F(RunningProgram, ATextOfAnySizeGoesThroughTheProgramAsItWouldWithoutIt) {
    constexpr size_t kSize = 160'000'000;
    ProgramSandbox alone;
    const auto input = alone.Root() / "input.txt";
    const auto output = alone.Root() / "out.txt";
    writeLines(input, kSize);
    const std::string command =
        "\"$VORLANE\" --filter 'Sort Lines' < '" + input.string() + "' > '" + output.string() + "'";
    const ProgramResult here = alone.RunShell(command);
    ASSERT_EQ(here.Status, 0) << here.Err;
    ASSERT_EQ(std::filesystem::file_size(output), kSize - kSize % 9);
    const QByteArray expected = sha256(output);
    const ProgramResult forwarded = clientSandbox.RunShell(command);
    ASSERT_EQ(forwarded.Status, 0) << forwarded.Err;
    EXPECT_EQ(forwarded.Err, "");
    // The forwarded run wrote the same file again.
    EXPECT_EQ(sha256(output), expected);
    QDBusConnection connection = bus.Connection();
    EXPECT_TRUE(registered(connection));
    const ProgramResult next = clientSandbox.Run({"--filter", "Cat To Dog", "--string", "a cat"});
    EXPECT_EQ(next.Status, 0) << next.Err;
    EXPECT_EQ(next.Out, "a dog");
}

// A message larger than what the D-Bus library holds by default for a connection, of a caller
// that calls the method itself: it is answered, and so is the request behind it.
TEST_F(RunningProgram, AMessageAsLargeAsTheBusCarriesHoldsUpNothing) {
    const QString text((qsizetype(70) << 20), 'c');
    QDBusInterface service = Service();
    service.setTimeout(600000);
    QDBusPendingCall large = service.asyncCall("FilterString", "Cat To Dog\n" + text);
    const ProgramResult small = clientSandbox.Run({"--filter", "Cat To Dog", "--string", "a cat"});
    EXPECT_EQ(small.Status, 0) << small.Err;
    EXPECT_EQ(small.Out, "a dog");
    large.waitForFinished();
    const QDBusReply<QString> filtered(large);
    ASSERT_TRUE(filtered.isValid()) << filtered.error().message().toStdString();
    EXPECT_EQ(filtered.value().size(), text.size());
}

// The bus refuses the program the caller's user: the caller hears the request failed, not that it
// is of another user, and nothing was done.
TEST(VorlaneServiceOnARestrictedBus, ACallerWhoseUserTheBusWillNotNameHearsTheRequestFailed) {
    PrivateBus bus(
        R"(<deny send_destination="org.freedesktop.DBus")"
        R"( send_interface="org.freedesktop.DBus" send_member="GetConnectionUnixUser"/>)");
    ASSERT_FALSE(bus.Address().isEmpty());
    VorlaneBus::RegisterTypes();
    ProgramSandbox instanceSandbox;
    instanceSandbox.MarkStartedBefore();
    instanceSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    ProgramSandbox clientSandbox;
    clientSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    QProcess instance;
    RunningProgramStarter::Start(bus, instanceSandbox, instance);
    const auto file = clientSandbox.Write("file.txt", "a cat\n");
    const struct {
        const char* label;
        QStringList arguments;
    } requests[] = {{"a text", {"--filter", "Cat To Dog", "--string", "a cat"}},
                    {"a file", {"--filter", "Cat To Dog", path(file)}},
                    {"open", {path(file)}}};
    for (const auto& request : requests) {
        const ProgramResult result = clientSandbox.Run(request.arguments);
        EXPECT_EQ(result.Status, 1) << request.label;
        EXPECT_NE(result.Err.find("could not learn"), std::string::npos)
            << request.label << ": " << result.Err;
        EXPECT_EQ(result.Err.find("only its own user"), std::string::npos)
            << request.label << ": " << result.Err;
    }
    EXPECT_EQ(ProgramSandbox::Read(file), "a cat\n");
    const QDBusReply<QString> direct = QDBusInterface(VorlaneBus::kService, VorlaneBus::kPath,
                                                      VorlaneBus::kInterface, bus.Connection())
                                           .call("FilterString", "Cat To Dog\ncat");
    ASSERT_FALSE(direct.isValid());
    EXPECT_EQ(direct.error().name(), VorlaneBus::kFailed);
    instance.kill();
    instance.waitForFinished();
}

// Start-up shows a message that nobody dismisses: every request is answered meanwhile.
TEST(VorlaneServiceStarting, RequestsAreAnsweredWhileStartUpShowsAMessage) {
    const struct {
        const char* label;
        bool startedBefore;
        std::string library;
        // The filter request's exit status: the library read instead of one that is broken lacks
        // the filter.
        int filterStatus;
    } starts[] = {
        {"the first-run introduction", false, "", 0},
        {"a library file that cannot be read", true, "not a library", 1},
    };
    for (const auto& start : starts) {
        PrivateBus bus;
        ASSERT_FALSE(bus.Address().isEmpty());
        ProgramSandbox instanceSandbox;
        instanceSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        if (start.startedBefore)
            instanceSandbox.MarkStartedBefore();
        if (!start.library.empty())
            instanceSandbox.Write("config/Kelmorn Works/Vorlane/Vorlane Filters.xml",
                                  start.library);
        ProgramSandbox clientSandbox;
        clientSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        QProcess instance;
        RunningProgramStarter::Start(bus, instanceSandbox, instance);
        const auto file = clientSandbox.Write("open.txt", "text\n");
        const std::vector<SecondStart> requests = {
            {"filter a text",
             {"--filter", "Cat To Dog", "--string", "a cat"},
             start.filterStatus,
             {}},
            {"open a file", {path(file)}, 0, {}},
            {"a new window", {}, 0, {}},
        };
        for (const SecondStart& request : requests) {
            // A request that waited for the message would never end; the sandbox's limit on the
            // wait only bounds a fault.
            const ProgramResult result = clientSandbox.Run(request.arguments);
            expectAnswered(result, request);
            EXPECT_EQ(instance.state(), QProcess::Running) << start.label << ", " << request.label;
        }
        // A Quit is answered too; the program quits once start-up is over.
        // A plain call: an interface object would describe the service first and keep what it
        // learnt for the rest of the process.
        const QDBusReply<void> quit = bus.Connection().call(QDBusMessage::createMethodCall(
            VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface, "Quit"));
        EXPECT_TRUE(quit.isValid()) << start.label << ": " << quit.error().message().toStdString();
        instance.kill();
        instance.waitForFinished();
    }
}

TEST(VorlaneServiceHere,
     HeldRequestsAreAnsweredOnceItServesWindowsOpenAfterStartUpAndRefusedFilesOpenNone) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    TemporaryUserFolders folders;
    InstalledVorlane app;
    RecordingWindowServices windows;
    app.UseServices({.Windows = &windows});
    QDBusConnection serving = QDBusConnection::connectToBus(bus.Address(), "serving");
    const std::filesystem::path root = folders.Root();
    std::ofstream(root / "a.txt") << "a";
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    {
        VorlaneService service(app, serving);
        ASSERT_TRUE(service.Register());
        const auto open = [&](const std::vector<std::string>& paths) {
            return callFrom(bus.Connection(), serving, "Open", {files(paths)});
        };
        QDBusPendingCall refused = open({(root / "missing").string(), (root / "fifo").string()});
        QDBusPendingCall mixed = open({(root / "fifo").string(), (root / "a.txt").string()});
        QDBusPendingCall none = open({});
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
        // Answered, but the windows wait until start-up is over.
        QCoreApplication::processEvents();
        EXPECT_TRUE(windows.calls.empty());
        service.Started();
        ASSERT_TRUE(waitUntil([&] { return windows.calls.size() == 2; }));
        EXPECT_EQ(windows.calls,
                  (std::vector<std::string>{"OpenDocuments " + (root / "a.txt").string(),
                                            "UserNewTextEditor"}));
    }
    QDBusConnection::disconnectFromBus("serving");
    app.UseServices({});
}

// A library whose one filter is a script that never ends.
constexpr const char* kForeverLibrary =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
    R"( applicationversion="3"><filters type="list" version="1" count="1">)"
    R"(<item0 type="basic script filter" version="1">)"
    R"(<name type="string" version="1">Forever</name>)"
    R"(<script type="string" version="1">While True)"
    "\n"
    R"(Wend</script></item0></filters></root>)";

TEST(VorlaneServiceHere, ARunWhoseCallerLeavesTheBusStops) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    Library library(kForeverLibrary);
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

// Counts the signals it is connected to.
class SignalCounter : public QObject {
    Q_OBJECT
public:
    int heard = 0;
public slots:
    void count() { ++heard; }
};

} // namespace

// While a run works its caller hears so, and stops waiting only for its answer: here the run never
// ends, and the caller hears it work until the run is stopped and the answer says it failed. A step
// that holds the program's event loop, as a sort of a large text does, does not silence it.
TEST(VorlaneServiceHere, ARunTellsItsCallerThatItWorksUntilItAnswers) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    Library library(kForeverLibrary);
    QDBusConnection serving = QDBusConnection::connectToBus(bus.Address(), "serving");
    {
        VorlaneService service(library.app, serving);
        ASSERT_TRUE(service.Register());
        service.Serve();
        QDBusConnection caller = bus.Connection();
        SignalCounter working;
        ASSERT_TRUE(caller.connect(serving.baseService(), VorlaneBus::kPath, VorlaneBus::kInterface,
                                   VorlaneBus::kWorking, &working, SLOT(count())));
        QDBusPendingCall running = callFrom(caller, serving, "FilterString", {"Forever\ntext"});
        ASSERT_TRUE(waitUntil([&] { return working.heard > 0; }));
        EXPECT_FALSE(running.isFinished());
        // Three signal periods in which neither the loop nor the run's fiber runs; a signal sent
        // from the loop would come once, after them.
        const int before = working.heard;
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * VorlaneBus::kWorkingEveryMs));
        const QDeadlineTimer soon(VorlaneBus::kWorkingEveryMs / 2);
        while (working.heard < before + 2 && !soon.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_GE(working.heard, before + 2);
        FilterStopSwitch::StopAll();
        ASSERT_TRUE(waitUntil([&] { return running.isFinished(); }));
        EXPECT_TRUE(running.isError());
    }
    QDBusConnection::disconnectFromBus("serving");
}

namespace {

// Scripts: one that never ends, one that stops at a run-time error on its line 3, one that puts
// an "x" in front of its text, one that asks and prints, and one that prints and then fails.
const std::vector<std::pair<std::string, std::string>> kScripts = {
    {"Forever", "While True\nWend"},
    {"Broken", "InsertString(\"x\", 0, 0)\nDim a(1) As Integer\na(9) = 1"},
    {"Prefix", "InsertString(\"x\", 0, 0)"},
    {"Talker", "Dim s As String = Input(\"Name?\")\nInsertString(\"[\" + s + \"]\", 0, 0)\n"
               "Print \"first\"\nPrint \"second\""},
    {"Talker Then Broken", "Print \"before\"\nDim a(1) As Integer\na(9) = 1"},
};

// A running program whose library holds the scripts.
class RunningScripts : public RunningProgram {
protected:
    void SetUp() override {
        instanceSandbox.WriteScriptLibrary(kScripts);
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

// A script's Print in a request goes to the caller's standard error, in order, and its Input
// answers as cancelled: the request never waits for a box, with the running program or without.
TEST_F(RunningScripts, WhatAScriptPrintsGoesToTheCallersStandardError) {
    ProgramSandbox alone;
    alone.WriteScriptLibrary(kScripts);
    const struct {
        const char* label;
        const ProgramSandbox& sandbox;
    } roads[] = {{"through the running program", clientSandbox}, {"without it", alone}};
    for (const auto& road : roads) {
        const auto file = road.sandbox.Write("file.txt", "text\n");
        const struct {
            const char* label;
            QStringList arguments;
            std::string input;
            std::string output;
        } requests[] = {
            {"a text", {"--filter", "Talker", "--string", "text"}, "", "[]text"},
            {"standard input", {"--filter", "Talker"}, "text", "[]text"},
            {"a file", {"--filter", "Talker", path(file)}, "", ""},
        };
        for (const auto& request : requests) {
            const ProgramResult result = road.sandbox.Run(request.arguments, request.input);
            const std::string label = std::string(road.label) + ", " + request.label;
            EXPECT_EQ(result.Status, 0) << label << ": " << result.Err;
            EXPECT_EQ(result.Out, request.output) << label;
            EXPECT_EQ(result.Err, "first\nsecond\n") << label;
        }
        EXPECT_EQ(ProgramSandbox::Read(file), "[]text\n") << road.label;

        const ProgramResult failed =
            road.sandbox.Run({"--filter", "Talker Then Broken", "--string", "text"});
        EXPECT_EQ(failed.Status, 1) << road.label;
        const size_t printed = failed.Err.find("before\n");
        const size_t error = failed.Err.find("line 3");
        ASSERT_NE(printed, std::string::npos) << road.label << ": " << failed.Err;
        ASSERT_NE(error, std::string::npos) << road.label << ": " << failed.Err;
        EXPECT_LT(printed, error) << road.label << ": " << failed.Err;
    }
    EXPECT_EQ(instance.state(), QProcess::Running);
}

#include "VorlaneService_test.moc"
