/*
 * Turns error texts into thrown RuntimeExceptions, and waits by polling the microsecond counter
 * between short sleeps and yields.
 */
#include "common/Universals.h"

#include "platform/runtime/RuntimeException.h"
#include "platform/threads/Microseconds.h"
#include "platform/threads/Threads.h"

#include <QCoreApplication>

#include <charconv>

namespace Universals {

namespace {
constexpr int32_t kWaitSliceMilliseconds = 10;
}

void ThrowError(const std::string& text) {
    const auto tab = text.find('\t');
    // A second tab makes the whole text the message, so "1\ttwo\ttabs" keeps its tabs and gets
    // number 0.
    if (tab != std::string::npos && text.find('\t', tab + 1) == std::string::npos) {
        // The number is the field's leading decimal value, as the convention reads it.
        int32_t number = 0;
        const char* first = text.data();
        while (first < text.data() + tab && *first == ' ')
            ++first;
        // Without leading digits from_chars leaves number at 0, and it stops at the first other
        // character, so "12ab" gives 12.
        std::from_chars(first, text.data() + tab, number);
        throw RuntimeException(number, text.substr(tab + 1));
    }
    throw RuntimeException(0, text);
}

void ThrowError(int32_t number, const std::vector<std::string>& values) {
    std::string message;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            message += "\r\n";
        message += values[i];
    }
    throw RuntimeException(number, message);
}

void Wait(double microseconds, bool doEvents) {
    const double end = Microseconds() + microseconds;
    while (Microseconds() < end) {
        if (doEvents && !Threads::Current() && QCoreApplication::instance())
            QCoreApplication::processEvents();
        // The sleep is not shortened to the time left, so a wait can end later than asked.
        Threads::SleepCurrentThread(kWaitSliceMilliseconds);
        Yield();
    }
}

} // namespace Universals
