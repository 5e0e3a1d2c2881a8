// Jobs run on system threads of their own beside the program's GUI thread, their results taken
// back by the caller in the order the jobs were posted. A job must touch nothing that the
// cooperative threads share: each worker is marked (Threads::MarkWorkerThread), so that a yield
// inside a job only returns. Jobs start in the order posted, each as soon as a worker is free and
// the weights of the jobs running leave it room (a job alone always starts), which bounds what
// the running jobs hold at once. Light jobs may go to the workers in batches: with a batch weight,
// a worker takes the jobs waiting in order up to that weight (or kMostBatched of them) at once,
// and the jobs posted wait for a whole batch before a worker is woken for them, unless the caller
// asks for a result that has not started; each hand-off between threads costs system calls that
// outweigh a small job. The object is used from one thread, the caller's.
#pragma once

#include "platform/threads/Threads.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

template <class Result> class OrderedJobs {
public:
    // A job is given the number of the worker that runs it, from 0 to workers - 1.
    using Job = std::function<Result(int32_t worker)>;

    // The most jobs a worker takes in one batch.
    static constexpr size_t kMostBatched = 16;

    // A worker that the system refuses leaves its share to the others; raises when it refuses
    // every one. A batchWeight of 0 hands every job over alone.
    OrderedJobs(int32_t workers, int64_t mostWeight, int64_t batchWeight = 0)
        : mostWeight_(mostWeight), batchWeight_(batchWeight) {
        threads_.reserve(size_t(workers));
        for (int32_t i = 0; i < workers; ++i) {
            try {
                threads_.emplace_back([this, i] { work(i); });
            } catch (const std::system_error&) {
                if (threads_.empty())
                    throw;
                break;
            }
        }
    }
    // Jobs not started are dropped; the running ones are waited for, their results dropped.
    ~OrderedJobs() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        startable_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    void Post(Job job, int64_t weight) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            slots_.push_back(
                std::make_shared<Slot>(Slot{std::move(job), weight, std::nullopt, nullptr, false}));
            unstartedWeight_ += weight;
            wake = batchWeight_ <= 0 || unstartedWeight_ >= batchWeight_ ||
                   slots_.size() - started_ >= kMostBatched;
        }
        if (wake)
            startable_.notify_one();
    }
    // The jobs posted whose results have not been taken.
    size_t Waiting() const { return slots_.size(); }

    // The result of the oldest job not taken, once it is there; a job's exception is raised
    // here. While it waits, the caller's meanwhile runs about every slice.
    Result TakeOldest(const std::function<void()>& meanwhile, std::chrono::milliseconds slice) {
        std::unique_lock lock(mutex_);
        const std::shared_ptr<Slot> oldest = slots_.front();
        startWaiting(oldest);
        while (!done_.wait_for(lock, slice, [&] { return oldest->Done; })) {
            lock.unlock();
            meanwhile();
            lock.lock();
        }
        return takeFront(lock, oldest);
    }
    // The same for a caller with nothing to do while it waits.
    Result TakeOldest() {
        std::unique_lock lock(mutex_);
        const std::shared_ptr<Slot> oldest = slots_.front();
        startWaiting(oldest);
        done_.wait(lock, [&] { return oldest->Done; });
        return takeFront(lock, oldest);
    }

private:
    struct Slot {
        Job Run;
        int64_t Weight = 0;
        std::optional<Result> Value;
        std::exception_ptr Error;
        bool Done = false;
    };

    // Takes the oldest slot, done, out of the list and gives its result.
    Result takeFront(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Slot>& oldest) {
        slots_.pop_front();
        --started_;
        lock.unlock();
        if (oldest->Error)
            std::rethrow_exception(oldest->Error);
        return std::move(*oldest->Value);
    }

    // The oldest job, not started, waits for no batch once its result is asked for.
    void startWaiting(const std::shared_ptr<Slot>& oldest) {
        if (!oldest->Done && started_ == 0)
            startable_.notify_one();
    }

    bool canStart() const {
        return started_ < slots_.size() &&
               (running_ == 0 || runningWeight_ + slots_[started_]->Weight <= mostWeight_);
    }

    // Takes the jobs that start now, in order: one, or a batch of light ones.
    size_t takeStartable(std::vector<std::shared_ptr<Slot>>& batch) {
        int64_t weight = 0;
        while (canStart() && batch.size() < kMostBatched &&
               (batch.empty() ||
                (batchWeight_ > 0 && weight + slots_[started_]->Weight <= batchWeight_))) {
            const std::shared_ptr<Slot>& slot = slots_[started_++];
            weight += slot->Weight;
            runningWeight_ += slot->Weight;
            unstartedWeight_ -= slot->Weight;
            ++running_;
            batch.push_back(slot);
        }
        return batch.size();
    }

    void work(int32_t worker) {
        Threads::MarkWorkerThread();
        std::vector<std::shared_ptr<Slot>> batch;
        batch.reserve(kMostBatched);
        std::unique_lock lock(mutex_);
        for (;;) {
            startable_.wait(lock, [&] { return closing_ || canStart(); });
            if (closing_)
                return;
            takeStartable(batch);
            // What is left for another worker wakes one.
            if (canStart())
                startable_.notify_one();
            lock.unlock();
            for (const std::shared_ptr<Slot>& slot : batch) {
                try {
                    slot->Value.emplace(slot->Run(worker));
                } catch (...) {
                    slot->Error = std::current_exception();
                }
                slot->Run = nullptr;
            }
            lock.lock();
            for (const std::shared_ptr<Slot>& slot : batch) {
                slot->Done = true;
                --running_;
                runningWeight_ -= slot->Weight;
            }
            batch.clear();
            done_.notify_all();
        }
    }

    const int64_t mostWeight_;
    const int64_t batchWeight_;
    std::mutex mutex_;
    std::condition_variable startable_;
    std::condition_variable done_;
    // The jobs not taken, in the order posted; the first started_ of them have started.
    std::deque<std::shared_ptr<Slot>> slots_;
    size_t started_ = 0;
    int32_t running_ = 0;
    int64_t runningWeight_ = 0;
    int64_t unstartedWeight_ = 0;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};
