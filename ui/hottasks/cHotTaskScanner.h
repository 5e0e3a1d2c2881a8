// Watches, from inside the program, for the hot keys and hot corners of every hot task while the
// user works in any application. Every 500 ms it takes one reading (the main screen's corner
// under the pointer, the keys held) and tests every task against it; a task fires on the scan
// in which its trigger becomes satisfied, and again only after a scan in which it was not.
// Tasks come from providers, asked in the order they were added. The timer runs, and so the
// keyboard is read, only while the scanner is started, has a task and the desktop layer works.
// While started it takes the keys that fire a task by themselves from the other applications, so
// that the application in front never receives them; a key another program holds is reported
// once.
#pragma once

#include "app/application/iHotTaskKit.h"
#include "platform/desktop/layer/iDesktop.h"

#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class iFrontApplication;

class cHotTaskScanner : public QObject, public iHotTaskScanner {
    Q_OBJECT

public:
    static constexpr int kPeriodMilliseconds = 500;
    // The side of each corner's square, in pixels.
    static constexpr int32_t kCornerSize = 3;

    // Stopped, not exclusive, with no provider.
    explicit cHotTaskScanner(iFrontApplication& front);
    ~cHotTaskScanner() override;

    // Refreshes, then watches until Stop.
    void Start() override;
    // Also after a task that is running when it comes.
    void Stop() override;
    // Collects the providers' tasks anew. A task whose trigger is unchanged keeps its state: it
    // does not fire again while its trigger stays satisfied.
    void Refresh() override;
    // Refreshes while started; a provider already added changes nothing.
    void AddProvider(iHotTaskProvider* provider) override;
    void RemoveProvider(iHotTaskProvider* provider);
    bool GetExclusive() const { return Exclusive; }
    void SetExclusive(bool exclusive) override { Exclusive = exclusive; }
    bool IsWatching() override;
    std::string UnavailableReason() override;

    // One scan; the timer runs it every period. A task that raises is reported and scanning
    // goes on.
    void Event_Action();

protected:
    struct Entry {
        std::shared_ptr<iHotTask> Task;
        bool Satisfied = false; // its trigger held at the last scan
        bool Due = false;       // it fires in the scan under way
    };

    std::vector<Entry> TaskList;
    std::vector<iHotTaskProvider*> Providers;
    bool Exclusive = false;

private:
    // False when the scanner went away meanwhile (a task or an event that closed the program).
    bool scan();
    bool run(const std::shared_ptr<iHotTask>& task);
    void collect();
    void updateTimer();
    // Takes the keys of the tasks while started, none while stopped.
    void updateGrabs();

    iFrontApplication& front_;
    QTimer timer_;
    bool started_ = false;
    bool running_ = false;
    bool inScan_ = false;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    std::vector<KeyCombination> grabbed_;
    std::vector<KeyCombination> reportedHeld_;
};
