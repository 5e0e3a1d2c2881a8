// Files move in blocks; after every block the transfer reports its percentage to the
// reporter, if there is one, and lets the other cooperative threads run.
#pragma once

#include "core/interfaces/iProgressReporter.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

// Bytes per block of every file transfer.
constexpr int32_t kFileBlockSize = 4'000'000;

constexpr const char* kReadingFileMessage = "Reading file ^0: ^1% completed.";
constexpr const char* kWritingFileMessage = "Writing file ^0: ^1% completed.";

// One transfer's progress: set up on construction, one step per block, cleared at the end,
// also when the transfer fails.
class BlockProgress {
public:
    // message is one of the two above; ^0 becomes the file's name.
    BlockProgress(iProgressReporter* reporter, const char* message,
                  const std::filesystem::path& file, int64_t total);
    BlockProgress(const BlockProgress&) = delete;
    BlockProgress& operator=(const BlockProgress&) = delete;
    ~BlockProgress();

    // Reports done of total bytes as a percentage (^1).
    void Report(int64_t done);
    // Reports, then yields.
    void Step(int64_t done);

private:
    iProgressReporter* reporter_;
    std::string message_;
    int64_t total_;
};

// Splits the bytes from from to total into blocks of blockSize (one block when it is 0 or less)
// and runs block(done, count) for each, where done counts the bytes before it; a progress step
// follows every block.
template <typename Block>
void transferInBlocks(int64_t from, int64_t total, int32_t blockSize, BlockProgress& progress,
                      Block block) {
    const int64_t step = blockSize > 0 ? blockSize : total;
    for (int64_t done = from; done < total;) {
        const int32_t count = int32_t(std::min(step, total - done));
        block(done, count);
        done += count;
        progress.Step(done);
    }
}
