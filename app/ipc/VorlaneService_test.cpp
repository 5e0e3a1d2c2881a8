// The D-Bus path end to end: a running program on a private session bus, second starts that
// hand their requests to it, and direct calls of its methods.
#include "ProgramTestSupport.h"
#include "VorlaneBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A session bus of the test's own, ended with the test.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        daemon_.waitForReadyRead(30000);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus("test");
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QString Address() const { return address_; }
    QDBusConnection Connection() const { return QDBusConnection::connectToBus(address_, "test"); }

private:
    QProcess daemon_;
    QString address_;
};

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(bus.Address().isEmpty());
        VorlaneBus::RegisterTypes();
        instanceSandbox.SetEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.Address());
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

QString path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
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

    const BusItems relative = {{true, "relative.txt"}};
    EXPECT_FALSE(QDBusReply<BusItems>(service.call("FilterDocuments", QStringList{"Cat To Dog"},
                                                   QVariant::fromValue(relative)))
                     .isValid());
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

namespace {

// A running program whose library holds a script that never ends.
class RunningEndlessScript : public RunningProgram {
protected:
    void SetUp() override {
        instanceSandbox.Write("config/Kelmorn Works/Vorlane/Vorlane Filters.xml",
                              R"(<?xml version="1.0" encoding="UTF-8"?>)"
                              R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
                              R"( applicationversion="3"><filters type="list" version="1")"
                              R"( count="1"><item0 type="basic script filter" version="1">)"
                              R"(<name type="string" version="1">Forever</name>)"
                              R"(<script type="string" version="1">While True)"
                              "\n"
                              R"(Wend</script></item0></filters></root>)");
        RunningProgram::SetUp();
    }
};

} // namespace

TEST_F(RunningEndlessScript, QuitEndsTheProgramAndTheCallerOfTheRunHearsItFailed) {
    QDBusConnection caller = bus.Connection();
    QDBusInterface service(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface, caller);
    const QDBusPendingCall running = service.asyncCall("FilterString", "Forever\ntext");
    // The quit comes over another connection, as from another program.
    QDBusConnection other = QDBusConnection::connectToBus(bus.Address(), "other");
    QDBusInterface(VorlaneBus::kService, VorlaneBus::kPath, VorlaneBus::kInterface, other)
        .call(QDBus::NoBlock, "Quit");
    ASSERT_TRUE(instance.waitForFinished(60000));
    EXPECT_EQ(instance.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance.exitCode(), 0) << instance.readAllStandardError().toStdString();
    QDBusPendingCall(running).waitForFinished();
    EXPECT_TRUE(running.isError());
    QDBusConnection::disconnectFromBus("other");
}
