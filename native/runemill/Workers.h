// The threads that long jobs of the library run on: the calling thread and native threads of
// the library's own, which touch nothing but the job's memory and never call back into the
// program. A job is cut into blocks that the threads take one at a time, the first block on
// the calling thread, which alone makes the yield calls; every block has run when runBlocks
// returns. A thread that cannot be started leaves its blocks to the others.
#pragma once

#include "YieldCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>

namespace runemill {

constexpr int32_t kMaxWorkers = 32;

// Records per thread below which a sort or a copy of records is not worth the thread.
constexpr int64_t kRecordsPerWorker = int64_t(1) << 16;

// Records per block of a job over records.
constexpr int32_t kRecordsPerBlock = 1 << 14;

// The processors of the machine, asked once: each asking reads a file of the system, which would
// cost more than many a small job.
inline int64_t processorCount() {
    static const int64_t count = std::max(1u, std::thread::hardware_concurrency());
    return count;
}

// The threads for a job of units units, at least unitsPerWorker each.
inline int32_t workersFor(int64_t units, int64_t unitsPerWorker) {
    const int64_t cores = processorCount();
    return int32_t(
        std::clamp<int64_t>(units / unitsPerWorker, 1, std::min<int64_t>(cores, kMaxWorkers)));
}

// The most threads a pass that streams through text takes: more would wait for memory.
constexpr int32_t kMostTextWorkers = 8;

// The threads for a pass over bytes bytes of text, at least bytesPerWorker each.
inline int32_t textWorkersFor(int64_t bytes, int64_t bytesPerWorker) {
    return std::min(workersFor(bytes, bytesPerWorker), kMostTextWorkers);
}

// The units [first, last) of one block of a job over n units, in blocks of size units.
struct Slice {
    int32_t first, last;
};

inline int32_t blockCount(int32_t n, int32_t size) {
    return int32_t((int64_t(n) + size - 1) / size);
}

inline Slice blockOf(int32_t n, int32_t block, int32_t size) {
    const int64_t first = int64_t(block) * size;
    return {int32_t(first), int32_t(std::min<int64_t>(n, first + size))};
}

// Runs work(block) for blocks 0 to blocks - 1 on up to count threads (count <= kMaxWorkers),
// block 0 first and on the calling thread. Each thread takes the next block that no thread has
// taken, so that a thread the system holds back leaves its blocks to the others.
template <class Work> void runBlocks(int32_t count, int32_t blocks, const Work& work) {
    std::atomic<int32_t> next{1};
    auto share = [&](bool calling) {
        if (calling && blocks > 0)
            work(0);
        for (int32_t block; (block = next.fetch_add(1, std::memory_order_relaxed)) < blocks;)
            work(block);
    };
    std::array<std::thread, kMaxWorkers> threads;
    for (int32_t i = 1; i < std::min(count, blocks); ++i) {
        try {
            threads[size_t(i)] = std::thread(share, false);
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    share(true);
    for (std::thread& thread : threads)
        if (thread.joinable())
            thread.join();
}

// runBlocks for work that yields: work(block, steps) counts its steps on the job's counter on
// the calling thread and on a follower of it on the others, so that a stop asked through the
// calling thread's callback stops every thread within YieldMax steps; the blocks not begun by
// then are passed over. The caller learns of a stop from counter.stopped().
template <class Work>
void runBlocks(int32_t count, int32_t blocks, YieldCounter& counter, const Work& work) {
    const std::thread::id calling = std::this_thread::get_id();
    runBlocks(count, blocks, [&](int32_t block) {
        if (counter.stopped())
            return;
        if (std::this_thread::get_id() == calling) {
            work(block, counter);
            return;
        }
        YieldCounter follower = YieldCounter::follower(counter);
        work(block, follower);
    });
}

} // namespace runemill
