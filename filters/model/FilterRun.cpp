/*
 * Runs a list of filters one after another over one text, handing the range each leaves to the
 * next. Apply wraps ApplyOrRaise and turns its exceptions, an early stop and the block's write
 * generation into a result, while ApplyOrRaise and Count let errors through. Both loops set the
 * line break, attach the controller for that one filter, report a step and then ask the controller
 * whether to go on. Scope objects detach the controller and clear the progress display even when
 * an exception leaves the loop.
 */
#include "filters/model/FilterRun.h"

#include "common/StringExt.h"
#include "common/Universals.h"
#include "core/interfaces/iFilterController.h"
#include "core/text/osMemoryBlock.h"
#include "filters/model/cQNFilter.h"
#include "platform/runtime/RuntimeException.h"

#include <exception>

namespace {

// Clears a filter's controller however its run ends: the filter may outlive the run.
class ControllerScope {
public:
    ControllerScope(cQNFilter& filter, iFilterController* controller) : filter_(filter) {
        filter_.SetController(controller);
    }
    ~ControllerScope() { filter_.ClearController(); }
    ControllerScope(const ControllerScope&) = delete;
    ControllerScope& operator=(const ControllerScope&) = delete;

private:
    cQNFilter& filter_;
};

// Shows the steps of a run, cleared however the run ends.
class StepScope {
public:
    StepScope(iProgressReporter* steps, int32_t count, const std::string& message) : steps_(steps) {
        if (steps_)
            steps_->ProgressSetup(count, 0, message);
    }
    ~StepScope() {
        if (steps_)
            steps_->ProgressClear();
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

    void Step() {
        if (steps_)
            steps_->ProgressStep(++done_);
    }

private:
    iProgressReporter* steps_;
    int32_t done_ = 0;
};

} // namespace

FilterRun::FilterRun(std::vector<std::shared_ptr<cQNFilter>> filters, std::string lineBreak,
                     iFilterController* controller, iProgressReporter& reporter)
    : filters_(std::move(filters)), lineBreak_(std::move(lineBreak)), controller_(controller),
      reporter_(reporter) {}

void FilterRun::ReportSteps(iProgressReporter& steps, std::string message) {
    steps_ = &steps;
    stepMessage_ = std::move(message);
}

std::string FilterRun::LineBreakOf(osMemoryBlock& text) {
    // The answer is held in a string of its own, so it outlasts the lock on the bytes it was found
    // in.
    std::string found = StringExt::FirstLineBreak(text.LockForReading(), "\n");
    text.Unlock();
    return found;
}

FilterRun::Range FilterRun::Whole(osMemoryBlock& text) {
    return {0, text.GetSize(), 0};
}

bool FilterRun::goesOn(cQNFilter& filter, int32_t position) const {
    return !controller_ || controller_->FilterContinue(&filter, position);
}

Result<FilterRun::Outcome> FilterRun::Apply(osMemoryBlock& text, Range& range) {
    // Every change of the bytes gives the block a new generation, so an equal one after the run
    // says that nothing changed without keeping a copy of the text to compare.
    const uint64_t before = text.GetWriteGeneration();
    try {
        if (!ApplyOrRaise(text, range))
            return Outcome::Stopped;
    } catch (const RuntimeException& e) {
        // A stop can surface as an error raised inside a filter, such as a script broken off
        // half-way. Asking the controller again, with no filter, tells the two apart: if it
        // refuses to go on, the run counts as stopped and the error is dropped.
        if (controller_ && !controller_->FilterContinue(nullptr, range.Finish))
            return Outcome::Stopped;
        return failureOf(e);
    } catch (const std::exception& e) {
        return Failure{0, e.what()};
    }
    return text.GetWriteGeneration() == before ? Outcome::Unchanged : Outcome::Changed;
}

bool FilterRun::ApplyOrRaise(osMemoryBlock& text, Range& range) {
    StepScope steps(steps_, int32_t(filters_.size()), stepMessage_);
    for (const auto& filter : filters_) {
        if (filter->CanFilter()) {
            filter->Linebreak = lineBreak_;
            // The scope ends with this block, so the controller is already detached from the
            // filter when the loop asks whether to go on.
            const ControllerScope scope(*filter, controller_);
            filter->Apply(text, range.Start, range.Finish, range.Cursor, reporter_);
        }
        // A skipped filter is a step too, so the steps reach the count announced at the start.
        steps.Step();
        // This is asked after the last filter as well, so a stop at that moment answers false
        // although every filter has had its turn.
        if (!goesOn(*filter, range.Finish))
            return false;
        Universals::Yield();
    }
    return true;
}

// The range is taken by value, so the caller's own stays as it was whatever the filters do to it.
int32_t FilterRun::Count(osMemoryBlock& text, Range range) {
    StepScope steps(steps_, int32_t(filters_.size()), stepMessage_);
    int32_t total = 0;
    for (const auto& filter : filters_) {
        if (filter->CanCount()) {
            filter->Linebreak = lineBreak_;
            const ControllerScope scope(*filter, controller_);
            const int32_t found = filter->Count(text, range.Start, range.Finish, reporter_);
            if (found > 0)
                total += found;
        }
        steps.Step();
        if (!goesOn(*filter, range.Finish))
            return -1;
        Universals::Yield();
    }
    return total;
}
