// Runs the built vorlane binary (beside the test executable) with its folders in a temporary
// folder that holds the test library, so that no test touches the real home; a session bus of
// the test's own for the program's D-Bus service.
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A session bus of the test's own, ended with the test. It listens where the D-Bus library looks
// for a user's bus when no address is given: the socket "bus" in a runtime folder (its own).
// Rules given are added to the session bus's policy for everyone (<deny .../> elements).
class PrivateBus {
public:
    explicit PrivateBus(const QString& rules = {}) {
        QStringList configuration = {"--session"};
        if (!rules.isEmpty()) {
            QFile file(runtime_.filePath("bus.conf"));
            file.open(QIODevice::WriteOnly);
            file.write(("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                        "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                        "busconfig.dtd\"><busconfig><include>/usr/share/dbus-1/session.conf"
                        "</include><policy context=\"default\">" +
                        rules + "</policy></busconfig>")
                           .toUtf8());
            file.close();
            configuration = {"--config-file=" + file.fileName()};
        }
        daemon_.start("dbus-daemon", configuration + QStringList{"--nofork", "--print-address=1",
                                                                 "--address=unix:path=" +
                                                                     runtime_.filePath("bus")});
        daemon_.waitForReadyRead(30000);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus("test");
        daemon_.kill();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString Address() const { return address_; }
    // The runtime folder whose "bus" the bus listens at.
    QString RuntimeFolder() const { return runtime_.path(); }
    QDBusConnection Connection() const { return QDBusConnection::connectToBus(address_, "test"); }

private:
    QTemporaryDir runtime_;
    QProcess daemon_;
    QString address_;
};

struct ProgramResult {
    // -1 when the program did not end by itself, or not in time.
    int Status = -1;
    std::string Out;
    std::string Err;
};

class ProgramSandbox {
public:
    ProgramSandbox() {
        std::filesystem::create_directories(PreferencesFolder());
        std::filesystem::copy_file(std::string(VORLANE_TESTDATA) + "/testdata/Vorlane Filters.xml",
                                   PreferencesFolder() / "Vorlane Filters.xml");
    }

    // Preferences of a program that has been started before, so that it shows no first-run
    // introduction; every other key takes its default.
    void MarkStartedBefore() const {
        std::ofstream(PreferencesFolder() / "Vorlane Preferences.xml", std::ios::binary)
            << R"(<?xml version="1.0" encoding="UTF-8"?>)"
            << R"(<root type="Vorlane Preferences" version="1" application="Vorlane")"
            << R"( applicationversion="3"><preferences type="primary key value list")"
            << R"( version="1" count="1"><item0><key type="base64string" version="1")"
            << R"( encoding="134217984">Rmlyc3RSdW4=</key>)" // "FirstRun"
            << R"(<value type="boolean" version="1">false</value></item0></preferences></root>)";
    }

    std::filesystem::path Root() const { return folder_.path().toStdString(); }
    std::filesystem::path PreferencesFolder() const {
        return Root() / "config" / "Kelmorn Works" / "Vorlane";
    }
    static QString Program() { return QCoreApplication::applicationDirPath() + "/vorlane"; }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VORLANE_CONFIG_DIR",
                           QString::fromStdString(PreferencesFolder().string()));
        environment.insert("VORLANE_CACHE_DIR",
                           QString::fromStdString((Root() / "cache" / "Undo Cache").string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((Root() / "config").string()));
        // No bus of the user's: a test gives the one it means.
        for (const char* bus :
             {"DBUS_SESSION_BUS_ADDRESS", "DBUS_STARTER_ADDRESS", "XDG_RUNTIME_DIR"})
            environment.remove(bus);
        for (const auto& [key, value] : extra_)
            environment.insert(key, value);
        return environment;
    }
    void SetEnvironment(const QString& key, const QString& value) {
        extra_.emplace_back(key, value);
    }

    ProgramResult Run(const QStringList& arguments, const std::string& input = {}) const {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(Program(), arguments);
        process.waitForStarted();
        process.write(input.data(), qint64(input.size()));
        process.closeWriteChannel();
        return {finished(process, 120000), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Runs a shell command line in the sandbox's folder, with the program as $VORLANE: names
    // that are not UTF-8 reach the program as the bytes the shell gives.
    ProgramResult RunShell(const std::string& command) const {
        QProcess process;
        QProcessEnvironment environment = Environment();
        environment.insert("VORLANE", Program());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(Root().string()));
        process.start("/bin/sh", {"-c", QString::fromStdString(command)});
        process.waitForStarted();
        process.closeWriteChannel();
        return {finished(process, 300000), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // A library of the test's own Basic Script filters, each {name, script}, in place of the
    // test library.
    void WriteScriptLibrary(const std::vector<std::pair<std::string, std::string>>& scripts) const {
        std::string items;
        for (size_t i = 0; i < scripts.size(); ++i) {
            const std::string item = "item" + std::to_string(i);
            items += "<" + item + R"( type="basic script filter" version="1">)" +
                     R"(<name type="string" version="1">)" + scripts[i].first + "</name>" +
                     R"(<script type="string" version="1">)" + scripts[i].second + "</script></" +
                     item + ">";
        }
        std::ofstream(PreferencesFolder() / "Vorlane Filters.xml", std::ios::binary)
            << R"(<?xml version="1.0" encoding="UTF-8"?>)"
            << R"(<root type="Vorlane Filters" version="1" application="Vorlane")"
            << R"( applicationversion="3"><filters type="list" version="1" count=")"
            << scripts.size() << R"(">)" << items << "</filters></root>";
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = Root() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

private:
    // The exit status once the process ended by itself within the time; -1 when it did not.
    static int finished(QProcess& process, int milliseconds) {
        if (!process.waitForFinished(milliseconds))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir folder_;
    std::vector<std::pair<QString, QString>> extra_;
};
