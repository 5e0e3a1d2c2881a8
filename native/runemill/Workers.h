// The threads that long jobs of the library run on: the calling thread and native threads of
// the library's own, which touch nothing but the job's memory and never call back into the
// program. Each job is cut into shares numbered 0 to count - 1, share 0 on the calling thread,
// which alone makes the yield calls; every share has run when runShares returns. A thread that
// cannot be started leaves its share to the calling thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>

namespace runemill {

constexpr int32_t kMaxWorkers = 32;

// Records per thread below which a sort or a copy of records is not worth the thread.
constexpr int64_t kRecordsPerWorker = int64_t(1) << 16;

// The threads for a job of units units, at least unitsPerWorker each.
inline int32_t workersFor(int64_t units, int64_t unitsPerWorker) {
    const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return int32_t(
        std::clamp<int64_t>(units / unitsPerWorker, 1, std::min<int64_t>(cores, kMaxWorkers)));
}

// The units [first, last) of one share of a job over n units.
struct Slice {
    int32_t first, last;
};

inline Slice sliceOf(int32_t n, int32_t share, int32_t shares) {
    return {int32_t(int64_t(n) * share / shares), int32_t(int64_t(n) * (share + 1) / shares)};
}

// Runs share(0) to share(count - 1), share(0) on the calling thread; count <= kMaxWorkers.
template <class Share> void runShares(int32_t count, const Share& share) {
    std::array<std::thread, kMaxWorkers> threads;
    for (int32_t i = 1; i < count; ++i) {
        try {
            threads[size_t(i)] = std::thread(share, i);
        } catch (const std::system_error&) {
            share(i);
        } catch (const std::bad_alloc&) {
            share(i);
        }
    }
    share(0);
    for (std::thread& thread : threads)
        if (thread.joinable())
            thread.join();
}

} // namespace runemill
