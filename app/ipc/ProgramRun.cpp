#include "app/ipc/ProgramRun.h"

#include "app/application/FilterRequest.h"
#include "app/application/InstalledVorlane.h"
#include "app/ipc/CommandLine.h"
#include "app/ipc/ConsoleSession.h"
#include "common/QtText.h"
#include "common/StandardStreams.h"
#include "core/text/BlockLock.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/PosixFile.h"
#include "core/text/streams/Utf8Validation.h"
#include "core/text/streams/WellFormedReading.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/runtime/RuntimeException.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <string_view>

namespace {

constexpr int kUsage = 2;

// Standard input read whole, straight into a text buffer: the text is filtered in that buffer
// and written from it, never copied. A regular file is read from where it stands to its end at
// once, in parts where it is large, and checked on the way; whatever else comes (a pipe, or a
// file that grew meanwhile) comes by plain reads into a buffer that grows geometrically.
enum class Input { Read, Unreadable, TooLarge, NotUtf8 };

// The bytes at the buffer's start that came from standard input, and how many of them from the
// first are known to be well-formed UTF-8.
struct Received {
    int64_t Size = 0;
    int64_t WellFormed = 0;
};

// Reads the rest of the regular file that standard input is into the buffer; nothing when it is
// no such file. Raises as PosixFile does, EFBIG for a rest larger than a text holds.
Received readStandardInputFile(osMemoryBlock& text) {
    struct stat status {};
    const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (position < 0 || ::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size <= position)
        return {};
    const int64_t count = status.st_size - position;
    if (count > INT32_MAX)
        raiseTooLarge();
    text.SetSize(int32_t(count));
    BlockLock lock(text);
    const int64_t wellFormed =
        WellFormedReading::Read(STDIN_FILENO, position, lock.bytes().data(), count, 0, {});
    if (::lseek(STDIN_FILENO, position + count, SEEK_SET) < 0)
        raiseFileSystemError(errno);
    return {count, wellFormed};
}

Input readStandardInput(osMemoryBlock& text) {
    constexpr int64_t kChunk = int64_t(1) << 20;
    Received received;
    try {
        received = readStandardInputFile(text);
    } catch (const RuntimeException& e) {
        return e.ErrorNumber == EFBIG ? Input::TooLarge : Input::Unreadable;
    }
    int64_t size = received.Size;
    for (;;) {
        if (text.GetSize() - size < kChunk) {
            const int64_t room = std::min<int64_t>(INT32_MAX, size + 4 * kChunk + size / 2);
            if (room == size)
                return Input::TooLarge;
            text.SetSize(int32_t(room));
        }
        char* const at = text.LockAddress(int32_t(size));
        const ssize_t got = ::read(STDIN_FILENO, at, size_t(text.GetSize() - size));
        text.Unlock();
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Input::Unreadable;
        }
        size += got;
    }
    text.SetSize(int32_t(size));
    if (received.WellFormed == size)
        return Input::Read;
    const std::string_view bytes = text.LockForReading();
    const bool utf8 = isWellFormedUtf8(bytes.data(), bytes.size());
    text.Unlock();
    return utf8 ? Input::Read : Input::NotUtf8;
}

bool writeStandardOutput(osMemoryBlock& text) {
    const bool written = StandardStreams::WriteOutput(text.LockForReading());
    text.Unlock();
    return written;
}

// Whether a program that runs already takes the request.
struct BusAnswer {
    bool InstanceRunning = false;
    // Why the bus could not be asked; empty when it was.
    std::string Error;
};

BusAnswer askBus(const BusClient& bus) {
    try {
        return {bus.InstanceRunning(), {}};
    } catch (const RuntimeException& e) {
        return {false, e.Message()};
    }
}

// Filters the request's text and files, or standard input (input) when it has neither, unless a
// program that runs already takes it. With a bus to ask, that is asked on a thread of its own
// while the preferences, the library and the filters named are made ready here; nothing of that
// shows before the answer: its messages wait, and are dropped when the running program takes the
// request.
int filter(CommandLine::Request request, osMemoryBlock* input, const BusClient* bus) {
    std::future<BusAnswer> asked;
    if (bus)
        asked = std::async(std::launch::async, askBus, std::cref(*bus));
    ConsoleSession session;
    if (bus)
        session.HoldMessages();
    InstalledVorlane app;
    app.UseServices(session.Services());
    std::optional<std::string> unopened;
    try {
        app.OpenFilterServices(LibraryDocument::Building::OnDemand);
        FilterRequest::Prepare(request.FilterNames);
    } catch (const RuntimeException& e) {
        unopened = e.Message();
    }
    const BusAnswer answer = bus ? asked.get() : BusAnswer{};
    if (!answer.Error.empty())
        return ConsoleSession::Fail(answer.Error);
    if (answer.InstanceRunning) {
        if (input)
            request.Text = input->GetText(0, input->GetSize());
        return ProgramRun::Forward(*bus, request);
    }
    session.ShowMessages();
    if (unopened)
        return ConsoleSession::Fail(*unopened);
    // What scripts print goes to standard error as it comes.
    FilterStopSwitch run({}, [](const std::string& line) { StandardStreams::WriteError(line); });
    try {
        if (input) {
            FilterRequest::RunOnText(request.FilterNames, *input, &run);
            return writeStandardOutput(*input)
                       ? 0
                       : ConsoleSession::Fail("Standard output could not be written.");
        }
        std::vector<FilterRequest::Item> items;
        if (request.Text)
            items.push_back({false, *request.Text});
        for (const std::string& file : request.Files)
            items.push_back({true, file});
        bool written = true;
        for (const FilterRequest::Item& item :
             FilterRequest::Run(request.FilterNames, items, nullptr, &run))
            if (!item.IsFile)
                written = written && StandardStreams::WriteOutput(item.Value);
        return written ? 0 : ConsoleSession::Fail("Standard output could not be written.");
    } catch (const RuntimeException& e) {
        return ConsoleSession::Fail(e.Message());
    }
}

// The program with windows in this one's place: the same process, arguments and environment, so
// whoever waits for this process waits for it, and its windows are the ones this start shows.
int runWindowed(const std::filesystem::path& program, char** argv) {
    ::execv(program.c_str(), argv);
    return ConsoleSession::Fail("The program with windows could not be started (" +
                                program.string() + "): " + std::strerror(errno) + ".");
}

} // namespace

namespace ProgramRun {

int Main(int argc, char** argv, const std::string& version, const Windows& given) {
    const CommandLine::Parsed parsed =
        CommandLine::Parse(std::vector<std::string>(argv, argv + argc));
    if (!parsed.Ok) {
        StandardStreams::WriteError("vorlane: " + parsed.Error + "\nTry 'vorlane --help'.\n");
        return kUsage;
    }
    const CommandLine::Request request = *parsed.Ok;
    if (request.What == CommandLine::Action::Help) {
        StandardStreams::WriteOutput(CommandLine::HelpText());
        return 0;
    }
    if (request.What == CommandLine::Action::Version) {
        StandardStreams::WriteOutput("Vorlane " + version + "\n");
        return 0;
    }

    if (request.What != CommandLine::Action::Filter && !given.Serve)
        return runWindowed(given.Program(), argv);
    const WindowLayer* const windows = given.Layer;
    // Only a run with windows needs the widgets' application object; a filter request stays
    // windowless.
    const bool withWindows =
        request.What != CommandLine::Action::Filter && windows && windows->MakeApplication;
    const std::unique_ptr<QCoreApplication> application =
        withWindows ? windows->MakeApplication(argc, argv)
                    : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("Vorlane");
    QCoreApplication::setOrganizationName("Kelmorn Works");
    QCoreApplication::setApplicationVersion(QtText::fromUtf8(version));
    if (request.What == CommandLine::Action::Filter) {
        // A request with neither text nor files filters standard input.
        const bool fromInput = !request.Text && request.Files.empty();
        if (request.Text && !isWellFormedUtf8(request.Text->data(), request.Text->size()))
            return ConsoleSession::Fail("The text of --string is not UTF-8 text.");
        osMemoryBlock input;
        if (fromInput) {
            switch (readStandardInput(input)) {
            case Input::Read:
                break;
            case Input::TooLarge:
                return ConsoleSession::Fail(
                    "File too large: a text holds at most 2,147,483,647 bytes.");
            case Input::Unreadable:
                return ConsoleSession::Fail("Standard input could not be read.");
            case Input::NotUtf8:
                return ConsoleSession::Fail("Standard input is not UTF-8 text.");
            }
        }
        return filter(request, fromInput ? &input : nullptr, given.Bus ? given.Bus() : nullptr);
    }
    return given.Serve(request, windows);
}

int Forward(const BusClient& bus, const CommandLine::Request& request) {
    const BusClient::Answer answer = bus.Send(request);
    StandardStreams::WriteError(answer.Printed);
    if (!answer.Error.empty())
        return ConsoleSession::FailLines(answer.Error);
    StandardStreams::WriteOutput(answer.Output);
    return 0;
}

} // namespace ProgramRun
