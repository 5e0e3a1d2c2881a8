// Saves the modified documents every "AutoSaveInterval" minutes while automatic saving is on:
// a 30-second timer whose every tick asks whether saving is on, whether it may save while the
// application is in the background ("AutoSaveBkgnd") and whether the interval has passed since
// the last automatic save (at first, since the timer was made).
#pragma once

#include <QDateTime>
#include <QTimer>

#include <functional>

class iAutoSaveApp;

class cAutoSaveTimer {
public:
    using Clock = std::function<QDateTime()>;

    // Stopped until Start.
    explicit cAutoSaveTimer(iAutoSaveApp& app, Clock clock = &QDateTime::currentDateTime);

    void Start();
    void Stop();
    bool IsRunning() const { return Timer.isActive(); }

    // One tick's check and save.
    void DoTask();

protected:
    QDateTime LastAutoSave;

private:
    iAutoSaveApp& app_;
    Clock clock_;
    QTimer Timer;
};
