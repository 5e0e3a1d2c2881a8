// The threads a large sort runs on: the calling thread and native threads of the library's
// own, which touch nothing but the sort's memory and never call back into the program. Each
// job is cut into shares numbered 0 to count - 1, and every share has run when runShares
// returns. A thread that cannot be started leaves its share to the calling thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <thread>

namespace runemill {

constexpr int32_t kMaxSortWorkers = 32;

// Fewer records than this per thread are not worth the thread.
constexpr int64_t kRecordsPerSortWorker = int64_t(1) << 16;

inline int32_t sortWorkers(int64_t records) {
    const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return int32_t(std::clamp<int64_t>(records / kRecordsPerSortWorker, 1,
                                       std::min<int64_t>(cores, kMaxSortWorkers)));
}

// Runs share(0) to share(count - 1), share(0) on the calling thread; count <= kMaxSortWorkers.
template <class Share> void runShares(int32_t count, const Share& share) {
    std::array<std::thread, kMaxSortWorkers> threads;
    for (int32_t i = 1; i < count; ++i) {
        try {
            threads[size_t(i)] = std::thread(share, i);
        } catch (const std::system_error&) {
            share(i);
        }
    }
    share(0);
    for (std::thread& thread : threads)
        if (thread.joinable())
            thread.join();
}

} // namespace runemill
