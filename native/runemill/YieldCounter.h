// The yield protocol: one step at a time, a callback every YieldMax steps, and a stop once the
// callback answers anything but 1 (or, for exports that say so, 0). Work shared among threads
// calls back on the calling thread alone: the other threads count on followers, which never
// call back and stop once the calling thread's counter has.
#pragma once

#include "runemill_blocks.h"

#include <atomic>
#include <cstdint>

namespace runemill {

class YieldCounter {
public:
    enum class Answer { ContinueOnOne, ContinueOnNonZero };

    YieldCounter(intptr_t context, RmYieldCallback callback, Answer answer = Answer::ContinueOnOne)
        : context_(context), callback_(callback), answer_(answer), max_(YieldMax) {}
    YieldCounter(const YieldCounter&) = delete;
    YieldCounter& operator=(const YieldCounter&) = delete;

    // A counter for another thread of the work that job counts: every YieldMax steps it looks
    // whether job has stopped, and stops then too.
    static YieldCounter follower(const YieldCounter& job) { return YieldCounter(job, 0); }

    // Counts one step ending at position; false once the caller asked to stop.
    bool step(int32_t position) {
        return stepTo([position] { return position; });
    }

    // step with the position asked of position() only when the callback is due.
    template <class Position> bool stepTo(const Position& position) {
        if (++count_ >= max_) {
            count_ = 0;
            poll(position);
        }
        return !stopped();
    }

    // Steps that may pass before the next callback; a scan can take up to this many at once.
    int32_t stepsToCallback() const { return max_ - count_ > 1 ? max_ - count_ : 1; }

    // Counts n steps at once (1 <= n <= stepsToCallback()), the last one ending at position.
    bool steps(int32_t n, int32_t position) {
        count_ += n - 1;
        return step(position);
    }

    // Counts n steps at once, any number, calling back once at most when the callback falls due
    // among them: for work whose steps come in batches.
    template <class Position> bool batchTo(int64_t n, const Position& position) {
        if (n <= 0)
            return !stopped();
        if (n >= max_ - count_)
            count_ = max_ - 1;
        else
            count_ += int32_t(n) - 1;
        return stepTo(position);
    }

    bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

private:
    YieldCounter(const YieldCounter& job, int)
        : context_(0), callback_(nullptr), answer_(job.answer_), max_(job.max_), job_(&job) {}

    template <class Position> void poll(const Position& position) {
        if (callback_) {
            const RmBool reply = callback_(context_, position());
            if (answer_ == Answer::ContinueOnOne ? reply != 1 : reply == 0)
                stopped_.store(true, std::memory_order_relaxed);
        } else if (job_ && job_->stopped()) {
            stopped_.store(true, std::memory_order_relaxed);
        }
    }

    intptr_t context_;
    RmYieldCallback callback_;
    Answer answer_;
    int32_t max_; // YieldMax when the work began
    int32_t count_ = 0;
    const YieldCounter* job_ = nullptr; // a follower's
    std::atomic<bool> stopped_{false};
};

} // namespace runemill
