#include "cBlockStream.h"

#include "BlockLock.h"
#include "BlockProgress.h"
#include "PosixFile.h"
#include "Universals.h"

cBlockStream::cBlockStream(PosixFile& stream, std::filesystem::path file, int32_t blockSize,
                           iProgressReporter* reporter)
    : stream_(stream), file_(std::move(file)), blockSize_(blockSize), reporter_(reporter) {}

std::shared_ptr<osMemoryBlock> cBlockStream::ReadAll() {
    const int32_t total = loadableLength(stream_);
    if (total == 0)
        Universals::ThrowError("3\tBlockStream Error: Attempted to read 0 bytes.");
    auto block = std::make_shared<osMemoryBlock>(total);
    BlockLock lock(*block);
    BlockProgress progress(reporter_, kReadingFileMessage, file_, total);
    transferInBlocks(0, total, blockSize_, progress, [&](int64_t done, int32_t count) {
        stream_.Read(lock.bytes().data() + done, size_t(count));
    });
    return block;
}
