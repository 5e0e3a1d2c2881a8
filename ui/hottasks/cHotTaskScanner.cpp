/*
 * Polls the desktop on a timer and runs the hot tasks whose triggers have just become satisfied.
 * Providers fill TaskList through collect; each timeout goes through Event_Action to scan, which
 * marks the due entries and hands them one by one to run. A task or a yield can lead back into the
 * scanner or end it, so flags bar nested scans and refreshes, and the scan checks a QPointer after
 * each run. The key grabs and the timer both follow from the started state and the task list.
 */
#include "ui/hottasks/cHotTaskScanner.h"

#include "app/application/Vorlane.h"
#include "common/CommonDialogs.h"
#include "common/KeyNames.h"
#include "common/QtText.h"
#include "common/ScopeGuard.h"
#include "common/Universals.h"
#include "filters/model/cQNFilter.h"
#include "platform/desktop/layer/DesktopLayer.h"
#include "platform/runtime/RuntimeException.h"
#include "ui/desktop/DesktopNotices.h"
#include "ui/desktop/UniversalsDesk.h"
#include "ui/hottasks/cHotTask.h"
#include "ui/hottasks/cReleaseKeys.h"

#include <QPointer>
#include <QString>

#include <algorithm>

namespace {

constexpr const char* kUnavailable =
    "Hot keys and hot corners need an X11 desktop with the XTest extension, which this session "
    "does not offer.";
constexpr const char* kTaskFailed = "The hot task could not be completed due to an error.";
constexpr const char* kHeldElsewhere =
    "Another program uses the hot key %1 for itself. Vorlane still runs its task when you press "
    "it, but the application in front receives the key as well.";

// The trigger of a task that shows one: the built-in tasks and the library's filters.
const cHotTrigger* triggerOf(iHotTask& task) {
    // The raw pointer outlives the temporary shared_ptr because the task goes on holding the
    // trigger. A task of neither kind gives nullptr, so standsFor can match it only as the same
    // object.
    if (const auto* own = dynamic_cast<const cHotTask*>(&task))
        return own->GetTrigger().get();
    if (const auto* filter = dynamic_cast<const cQNFilter*>(&task))
        return filter->GetHotTrigger().get();
    return nullptr;
}

bool sameTrigger(const cHotTrigger& a, const cHotTrigger& b) {
    // One difference makes the trigger a new one whose task starts unsatisfied: after a change
    // from {9} to {9, 10} it can fire on the next scan.
    return a.GetHotKeys() == b.GetHotKeys() && a.GetRequireBoth() == b.GetRequireBoth() &&
           a.GetTopLeft() == b.GetTopLeft() && a.GetTopRight() == b.GetTopRight() &&
           a.GetBottomLeft() == b.GetBottomLeft() && a.GetBottomRight() == b.GetBottomRight();
}

// Whether a task of a new list stands for the task of the old one: the same object, or a
// trigger of the same keys and corners.
bool standsFor(iHotTask& task, iHotTask& old) {
    if (&task == &old)
        return true;
    const cHotTrigger* trigger = triggerOf(task);
    const cHotTrigger* oldTrigger = triggerOf(old);
    return trigger && oldTrigger && sameTrigger(*trigger, *oldTrigger);
}

void reportFailure(int32_t number, const std::string& message) {
    App().ReportError(kTaskFailed, number, message);
}

} // namespace

cHotTaskScanner::cHotTaskScanner(iFrontApplication& front) : front_(front) {
    timer_.setParent(this);
    timer_.setSingleShot(false);
    timer_.setInterval(kPeriodMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &cHotTaskScanner::Event_Action);
}

cHotTaskScanner::~cHotTaskScanner() {
    if (started_)
        DesktopLayer::Get().GrabKeys({});
}

void cHotTaskScanner::Start() {
    // On a first start the flag is still false here, so the refresh collects tasks without taking
    // keys or starting the timer; the two updates below do that.
    Refresh();
    started_ = true;
    updateGrabs();
    updateTimer();
}

void cHotTaskScanner::Stop() {
    // Cleared first because both updates read it. A task still running ends with updateTimer too,
    // which then leaves the timer stopped.
    started_ = false;
    updateGrabs();
    // Nothing is known of the keys until the next start.
    for (Entry& entry : TaskList)
        entry.Satisfied = entry.Due = false;
    updateTimer();
}

void cHotTaskScanner::Refresh() {
    // A refresh asked for while one collects (it yields to events) is made once that one ends.
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    QPointer<cHotTaskScanner> alive(this);
    // Resets the flag even when a provider throws; otherwise every later refresh would only be
    // noted and never made.
    ScopeGuard done([&] {
        if (alive) {
            refreshing_ = false;
            updateTimer();
        }
    });
    // Requests that come during one collect share a single further round, however many they are.
    do {
        refreshAgain_ = false;
        collect();
    } while (alive && refreshAgain_);
    if (alive)
        updateGrabs();
}

void cHotTaskScanner::updateGrabs() {
    std::vector<KeyCombination> keys;
    if (started_) {
        for (const Entry& entry : TaskList) {
            // Empty for a task that keys alone do not fire, so those keys stay with the
            // application in front. Tasks on {9}, {9} and {12} ask for two combinations.
            KeyCombination combination = entry.Task->HotKeysAlone();
            if (!combination.empty() && std::ranges::find(keys, combination) == keys.end())
                keys.push_back(std::move(combination));
        }
    }
    if (keys == grabbed_)
        return;
    // Holds what was asked for, not what was obtained, so a refresh that changes no key does not
    // ask again for one held elsewhere.
    grabbed_ = keys;
    for (const KeyCombination& held : DesktopLayer::Get().GrabKeys(keys)) {
        if (std::ranges::find(reportedHeld_, held) != reportedHeld_.end())
            continue;
        // This list is never cleared, so a combination is reported once in the scanner's life,
        // even across Stop and Start.
        reportedHeld_.push_back(held);
        CommonDialogs::MsgDialog(
            QtText::toUtf8(QString::fromLatin1(kHeldElsewhere)
                               .arg(QtText::fromUtf8(Universals::GetKeysName(held)))));
    }
}

void cHotTaskScanner::collect() {
    // The list is rebuilt in place, so a scan under way goes on with the new tasks.
    std::vector<Entry> previous = std::move(TaskList);
    TaskList.clear();
    // Each old entry gives its state to one new entry at most. With two tasks on {9} before and
    // after, the first takes the first state and the second the second.
    std::vector<bool> carried(previous.size(), false);
    // A copy, because a provider added during a yield would invalidate iterators over the member.
    const std::vector<iHotTaskProvider*> providers = Providers;
    for (iHotTaskProvider* provider : providers) {
        std::vector<std::shared_ptr<iHotTask>> tasks;
        provider->GetHotTasks(tasks);
        for (std::shared_ptr<iHotTask>& task : tasks) {
            Entry entry{std::move(task)};
            for (size_t i = 0; i < previous.size(); ++i) {
                if (carried[i] || !standsFor(*entry.Task, *previous[i].Task))
                    continue;
                carried[i] = true;
                entry.Satisfied = previous[i].Satisfied;
                // Carried so that a task already marked in the scan under way still runs after an
                // earlier task refreshes the list.
                entry.Due = previous[i].Due;
                break;
            }
            TaskList.push_back(std::move(entry));
            Universals::Yield();
        }
        Universals::Yield();
    }
}

void cHotTaskScanner::AddProvider(iHotTaskProvider* provider) {
    if (std::ranges::find(Providers, provider) != Providers.end())
        return;
    Providers.push_back(provider);
    if (started_)
        Refresh();
}

void cHotTaskScanner::RemoveProvider(iHotTaskProvider* provider) {
    const auto found = std::ranges::find(Providers, provider);
    if (found == Providers.end())
        return;
    Providers.erase(found);
    if (started_)
        Refresh();
}

bool cHotTaskScanner::IsWatching() {
    return started_ && !TaskList.empty() && DesktopLayer::Get().Available();
}

std::string cHotTaskScanner::UnavailableReason() {
    return DesktopLayer::Get().Available() ? std::string() : kUnavailable;
}

// The desktop is asked last, so nobody without a hot task gets the notice. A timer already active
// is left alone, since starting it again would begin its 500 ms anew.
void cHotTaskScanner::updateTimer() {
    // The user is told once, when the first task would be watched, why none can be.
    const bool watch =
        started_ && !running_ && !TaskList.empty() && DesktopNotices::DesktopAvailable();
    if (!watch)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void cHotTaskScanner::Event_Action() {
    if (inScan_ || running_)
        return;
    inScan_ = true;
    QPointer<cHotTaskScanner> alive(this);
    try {
        // False means the scanner is gone, so not even inScan_ may be touched.
        if (!scan())
            return;
    } catch (const RuntimeException& error) {
        reportFailure(error.ErrorNumber, error.Message());
    } catch (const std::exception& error) {
        reportFailure(0, error.what());
    }
    if (!alive)
        return;
    inScan_ = false;
    // Still true when a task threw out of run; left so, it would block every later scan and keep
    // the timer off.
    running_ = false;
    updateTimer();
}

bool cHotTaskScanner::scan() {
    // No task, no reading.
    if (TaskList.empty())
        return true;
    QPointer<cHotTaskScanner> alive(this);
    // One reading serves every task of the scan.
    const int32_t corner = UniversalsDesk::GetMouseCorner(kCornerSize);
    const std::vector<int32_t> keys = UniversalsDesk::GetKeys();
    // All triggers are tested before a task runs, so they judge the same moment. Over readings no,
    // yes, yes, no, yes a task is due in the second and the fifth.
    for (Entry& entry : TaskList) {
        const bool satisfied = entry.Task->HotTaskTest(corner, keys);
        entry.Due = satisfied && !entry.Satisfied;
        entry.Satisfied = satisfied;
    }
    // The list is read anew at every index: a task may refresh it while it runs.
    for (size_t i = 0; i < TaskList.size(); ++i) {
        if (!TaskList[i].Due)
            continue;
        // Cleared before the run: a refresh made by the task would otherwise carry the mark into
        // the new list, where the task could come up again.
        TaskList[i].Due = false;
        const std::shared_ptr<iHotTask> task = TaskList[i].Task;
        // Asked only of a task that fires; BackgroundOnly only while the program is in front.
        if (App().IsFront() && task->BackgroundOnly())
            continue;
        if (!run(task))
            return false;
        if (Exclusive) {
            // The other triggers stay satisfied, so their tasks do not fire on the next scan
            // either while the keys are held.
            for (Entry& entry : TaskList)
                entry.Due = false;
            return true;
        }
        Universals::Yield();
        if (!alive)
            return false;
    }
    return true;
}

bool cHotTaskScanner::run(const std::shared_ptr<iHotTask>& task) {
    QPointer<cHotTaskScanner> alive(this);
    // Set first, so that a refresh made by the task cannot start the timer again through
    // updateTimer.
    running_ = true;
    timer_.stop();
    // The keys are read afresh: a gesture already let go, or a corner with no key held, needs no
    // window.
    if (task->ReleaseKeys() && !UniversalsDesk::GetKeys().empty()) {
        cReleaseKeys window(front_);
        window.NotifyUser();
    }
    if (!alive)
        return false;
    task->HotTaskDo();
    if (!alive)
        return false;
    running_ = false;
    updateTimer();
    return true;
}
