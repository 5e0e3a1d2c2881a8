/*
 * Joins thread failures to the same standard error format as other errors, through a handler that
 * lives as long as the session.
 */
#include "app/ipc/ConsoleSession.h"

#include "common/StandardStreams.h"
#include "platform/threads/Threads.h"

#include <algorithm>

ConsoleSession::ConsoleSession() {
    // The handler captures nothing and Fail is static, so it needs no session object.
    Threads::SetExceptionHandler([](Thread&, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    });
}

ConsoleSession::~ConsoleSession() {
    Threads::SetExceptionHandler(nullptr);
}

int ConsoleSession::Fail(const std::string& message) {
    StandardStreams::WriteError("vorlane: " + message + '\n');
    return kFailed;
}

int ConsoleSession::FailLines(const std::string& messages) {
    std::string::size_type start = 0;
    while (start <= messages.size()) {
        // For "a\nb" end is 1, then 3, the text's size where no break is left; start becomes 4 and
        // the loop stops. An empty text still gives one line.
        const std::string::size_type end = std::min(messages.find('\n', start), messages.size());
        Fail(messages.substr(start, end - start));
        start = end + 1;
    }
    return kFailed;
}
