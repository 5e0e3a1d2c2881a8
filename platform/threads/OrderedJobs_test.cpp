#include "platform/threads/OrderedJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* name;
    int32_t workers;
    int64_t mostWeight;
    int64_t batchWeight;
    std::vector<int64_t> weights;
};

std::vector<int64_t> repeated(size_t count, int64_t weight) {
    return std::vector<int64_t>(count, weight);
}

// Every job's result, or its exception, comes back at its place in the order posted, whether
// the jobs go over alone or in batches, also when the last batch never fills and when a job
// heavier than a batch comes between light ones.
TEST(OrderedJobsTest, ResultsComeBackInTheOrderPosted) {
    std::vector<int64_t> mixed = repeated(40, 1024);
    mixed.insert(mixed.begin() + 17, 100 * 1024);
    mixed.insert(mixed.begin() + 3, 0);
    const Case cases[] = {
        {"alone", 3, 1 << 20, 0, repeated(50, 1)},
        {"one worker, batches", 1, 1 << 20, 64 * 1024, repeated(200, 1024)},
        {"batch never fills", 2, 1 << 20, 64 * 1024, repeated(3, 1)},
        {"heavy among light", 4, 1 << 20, 64 * 1024, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderedJobs<size_t> jobs(c.workers, c.mostWeight, c.batchWeight);
        for (size_t i = 0; i < c.weights.size(); ++i)
            jobs.Post(
                [i](int32_t) -> size_t {
                    if (i % 7 == 5)
                        throw std::runtime_error(std::to_string(i));
                    return i;
                },
                c.weights[i]);
        for (size_t i = 0; i < c.weights.size(); ++i) {
            if (i % 7 == 5) {
                try {
                    jobs.TakeOldest();
                    ADD_FAILURE() << "job " << i << " returned";
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(e.what(), std::to_string(i));
                }
            } else {
                // Both ways of waiting find the jobs started.
                EXPECT_EQ(i % 2 ? jobs.TakeOldest()
                                : jobs.TakeOldest([] {}, std::chrono::milliseconds(1)),
                          i);
            }
        }
        EXPECT_EQ(jobs.Waiting(), 0u);
    }
}

// Jobs posted while earlier ones are taken, a few at a time as a batch run does, all run.
TEST(OrderedJobsTest, JobsPostedWhileResultsAreTakenAllRun) {
    OrderedJobs<int> jobs(4, 1 << 20, 64 * 1024);
    int posted = 0;
    const auto post = [&] {
        const int value = posted++;
        jobs.Post([value](int32_t) { return value; }, 1024);
    };
    for (int i = 0; i < 20; ++i)
        post();
    for (int taken = 0; taken < 500; ++taken) {
        EXPECT_EQ(jobs.TakeOldest(), taken);
        if (posted < 500)
            post();
    }
}

// Batches never make the jobs running together heavier than the most weight, however the
// workers meet them.
TEST(OrderedJobsTest, BatchesKeepTheRunningWeightBound) {
    std::atomic<int64_t> running{0};
    std::atomic<int64_t> heaviest{0};
    constexpr int64_t kMost = 10;
    const std::vector<int64_t> weights = {4, 4, 4, 4, 2, 4, 4, 3, 3, 3, 4, 4, 4, 4};
    OrderedJobs<int> jobs(4, kMost, 8);
    for (const int64_t weight : weights)
        jobs.Post(
            [&, weight](int32_t) {
                const int64_t now = running += weight;
                int64_t seen = heaviest.load();
                while (now > seen && !heaviest.compare_exchange_weak(seen, now)) {
                }
                // Long enough for the other workers to take what they may meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                running -= weight;
                return 0;
            },
            weight);
    for (size_t i = 0; i < weights.size(); ++i)
        jobs.TakeOldest();
    EXPECT_LE(heaviest.load(), kMost);
    EXPECT_GT(heaviest.load(), 0);
}

} // namespace
