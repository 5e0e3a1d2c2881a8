#include "core/text/streams/BlockStreamUniversals.h"

#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/ShowFailure.h"
#include "core/text/streams/cBlockStream.h"

namespace BlockStreamUniversals {

std::shared_ptr<osMemoryBlock> LoadFileBlock(const std::filesystem::path& file,
                                             iProgressReporter* reporter) {
    cBlockStream stream(file, false, true, kFileBlockSize);
    stream.SetReporter(reporter);
    std::shared_ptr<osMemoryBlock> loaded;
    succeedsOrShows([&] {
        std::shared_ptr<osMemoryBlock> block;
        stream.Open();
        stream.ReadAll(block);
        stream.Close();
        loaded = std::move(block);
    });
    return loaded;
}

} // namespace BlockStreamUniversals
