/*
 * Loads a whole file into a memory block by taking one cBlockStream through open, read and close,
 * with the caller's reporter attached first and kFileBlockSize as the block size.
 */
#include "core/text/streams/BlockStreamUniversals.h"

#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/cBlockStream.h"

namespace BlockStreamUniversals {

Result<std::shared_ptr<osMemoryBlock>> LoadFileBlock(const std::filesystem::path& file,
                                                     iProgressReporter* reporter) {
    cBlockStream stream(file, false, true, kFileBlockSize);
    stream.SetReporter(reporter);
    return resultOf<std::shared_ptr<osMemoryBlock>>([&](auto& block) {
        stream.Open();
        stream.ReadAll(block);
        stream.Close();
    });
}

} // namespace BlockStreamUniversals
