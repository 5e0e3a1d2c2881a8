#include "ProgramRun.h"

#include "CommandLine.h"
#include "ConsolePresenter.h"
#include "FilterRequest.h"
#include "Forwarding.h"
#include "RuntimeException.h"
#include "Thread.h"
#include "Threads.h"
#include "Utf8Validation.h"
#include "Vorlane.h"
#include "VorlaneService.h"
#include "iAppWindows.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int fail(const std::string& message) {
    std::cerr << "vorlane: " << message << std::endl;
    return kFailed;
}

// Messages of the program's dialogs and of threads that failed go to standard error.
class ConsoleSession {
public:
    ConsoleSession() {
        CommonDialogs::SetPresenter(&presenter_);
        Threads::SetExceptionHandler([](Thread&, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                fail(e.what());
            }
        });
    }
    ~ConsoleSession() {
        Threads::SetExceptionHandler(nullptr);
        CommonDialogs::SetPresenter(nullptr);
    }
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

private:
    ConsolePresenter presenter_;
};

// Reads standard input whole with plain reads: a character at a time through the C++ streams
// costs more than the filtering itself on large inputs. False when a read fails.
bool readAllOfStandardInput(std::string& text) {
    constexpr size_t kChunk = size_t(1) << 20;
    size_t size = 0;
    for (;;) {
        if (text.size() - size < kChunk)
            text.resize(size + 4 * kChunk + size / 2);
        const ssize_t got = ::read(STDIN_FILENO, text.data() + size, text.size() - size);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        size += size_t(got);
    }
    text.resize(size);
    return true;
}

// A filter request with neither text nor files filters standard input, which must be UTF-8.
bool readStandardInput(CommandLine::Request& request) {
    if (request.Text || !request.Files.empty())
        return true;
    std::string text;
    if (!readAllOfStandardInput(text) || !isWellFormedUtf8(text.data(), text.size()))
        return false;
    request.Text = std::move(text);
    return true;
}

int filterHere(const CommandLine::Request& request) {
    ConsoleSession session;
    Vorlane app;
    try {
        app.OpenFilterServices();
        std::vector<FilterRequest::Item> items;
        if (request.Text)
            items.push_back({false, *request.Text});
        for (const std::string& file : request.Files)
            items.push_back({true, file});
        for (const FilterRequest::Item& item : FilterRequest::Run(request.FilterNames, items))
            if (!item.IsFile)
                std::cout << item.Value;
        std::cout.flush();
        return std::cout ? 0 : fail("Standard output could not be written.");
    } catch (const RuntimeException& e) {
        return fail(e.Message());
    }
}

int forward(const CommandLine::Request& request) {
    const Forwarding::Answer answer = Forwarding::Send(request);
    if (!answer.Error.empty())
        return fail(answer.Error);
    std::cout << answer.Output << std::flush;
    return 0;
}

int runApplication(const CommandLine::Request& request) {
    ConsoleSession session;
    Vorlane app;
    VorlaneService service(app);
    if (!service.Register())
        fail("The D-Bus service could not be registered; other programs cannot reach Vorlane.");
    app.Event_Open();
    if (app.IsQuitting())
        return 0;
    std::vector<std::filesystem::path> files(request.Files.begin(), request.Files.end());
    if (request.What == CommandLine::Action::Print) {
        if (iAppWindows* windows = app.GetWindows())
            windows->OpenDocuments(files, true);
    } else {
        for (const auto& file : files)
            app.Event_OpenDocument(std::filesystem::absolute(file));
    }
    return QCoreApplication::exec();
}

} // namespace

namespace ProgramRun {

int Main(int argc, char** argv, const std::string& version) {
    const CommandLine::Parsed parsed =
        CommandLine::Parse(std::vector<std::string>(argv, argv + argc));
    if (!parsed.Ok) {
        std::cerr << "vorlane: " << parsed.Error << "\nTry 'vorlane --help'." << std::endl;
        return kUsage;
    }
    CommandLine::Request request = *parsed.Ok;
    if (request.What == CommandLine::Action::Help) {
        std::cout << CommandLine::HelpText();
        return 0;
    }
    if (request.What == CommandLine::Action::Version) {
        std::cout << "Vorlane " << version << std::endl;
        return 0;
    }

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("Vorlane");
    QCoreApplication::setOrganizationName("Kelmorn Works");
    QCoreApplication::setApplicationVersion(QString::fromStdString(version));
    if (request.What == CommandLine::Action::Filter) {
        if (!readStandardInput(request))
            return fail("Standard input is not UTF-8 text.");
        return Forwarding::InstanceRunning() ? forward(request) : filterHere(request);
    }
    return Forwarding::InstanceRunning() ? forward(request) : runApplication(request);
}

} // namespace ProgramRun
