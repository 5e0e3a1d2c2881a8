// The small window that asks the user to let go of every key before a hot task runs. It shows
// itself in front, reads the keys every 50 ms, and closes once no key is held or five seconds
// have passed; then the application that was in front comes back. It never waits in a loop of
// its own: the event loop runs between the reads.
#pragma once

#include <QDialog>

#include <chrono>
#include <functional>

class QLabel;
class iFrontApplication;

class cReleaseKeys : public QDialog {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr int kPeriodMilliseconds = 50;
    static constexpr std::chrono::milliseconds kLongestWait{5000};

    // Made for one notification. The clock is the steady clock unless a test gives its own.
    explicit cReleaseKeys(iFrontApplication& front, Clock clock = {});

    QLabel* st_Message() const { return message_; }

    // Shows the window, waits for the keys to be released and closes it; returns once the
    // window is closed and the recorded front application has been asked back.
    void NotifyUser();

private:
    // Whether the wait goes on: the time is tested first, then the keys are read.
    bool stillWaiting(std::chrono::milliseconds start) const;

    iFrontApplication& front_;
    Clock clock_;
    QLabel* message_;
};
