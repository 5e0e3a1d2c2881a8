#include "app/application/ApartRun.h"

#include "common/StandardStreams.h"
#include "common/Universals.h"
#include "filters/model/FilterStopSwitch.h"
#include "platform/threads/Thread.h"
#include "platform/threads/Threads.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <exception>
#include <memory>

namespace {

class ApartThread : public Thread {
public:
    ApartThread(const std::function<void(iFilterController&)>& work, FilterStopSwitch& stop,
                QEventLoop& loop)
        : work_(work), stop_(stop), loop_(loop) {}

    bool Ended() const { return ended_; }
    bool Completed() const { return completed_; }
    std::exception_ptr Error() const { return error_; }

protected:
    void Event_Run() override {
        // However the body ends, a kill included, the waiting main fiber is let go.
        struct End {
            ApartThread& thread;
            ~End() {
                thread.ended_ = true;
                thread.loop_.quit();
            }
        } end{*this};
        try {
            work_(stop_);
            completed_ = true;
        } catch (const std::exception&) {
            error_ = std::current_exception();
        }
    }

private:
    const std::function<void(iFilterController&)>& work_;
    FilterStopSwitch& stop_;
    QEventLoop& loop_;
    bool ended_ = false;
    bool completed_ = false;
    std::exception_ptr error_;
};

} // namespace

namespace ApartRun {

namespace {

// The run's outcome for the status lines: a stop, whatever error it raised, is a stop.
void tellOutcome(FilterStopSwitch& stop, bool completed, const std::exception_ptr& error) {
    using How = FilterStopSwitch::Ending::How;
    if (stop.IsStopped() || (!completed && !error)) {
        stop.SetOutcome(How::Stopped);
        return;
    }
    if (!error) {
        stop.SetOutcome(How::Done);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        stop.SetOutcome(How::Failed, e.what());
    } catch (...) {
        stop.SetOutcome(How::Failed);
    }
}

} // namespace

bool Run(const std::string& what, const std::function<void(iFilterController&)>& work) {
    FilterStopSwitch stop(what);
    // What the run's scripts printed goes to the program's standard error once the run is over,
    // however it ended: nobody asked for the run but the program's own user.
    struct Printed {
        const FilterStopSwitch& stop;
        ~Printed() { StandardStreams::WriteError(stop.Printed()); }
    } printed{stop};
    if (Threads::Current() || !QCoreApplication::instance()) {
        try {
            work(stop);
        } catch (...) {
            tellOutcome(stop, false, std::current_exception());
            throw;
        }
        tellOutcome(stop, true, nullptr);
        return true;
    }
    QEventLoop loop;
    const auto thread = std::make_shared<ApartThread>(work, stop, loop);
    thread->Run();
    loop.exec();
    // The loop is left before the run ends only when the program is ending: the run ends too.
    if (!thread->Ended()) {
        stop.Stop();
        while (!thread->Ended())
            Universals::Yield();
    }
    tellOutcome(stop, thread->Completed(), thread->Error());
    if (thread->Error())
        std::rethrow_exception(thread->Error());
    return thread->Completed();
}

} // namespace ApartRun
