#include "BlockStreamUniversals.h"

#include "BlockProgress.h"
#include "PosixFile.h"
#include "ShowFailure.h"
#include "Universals.h"
#include "cBlockStream.h"
#include "osMemoryBlock.h"

#include <cerrno>

namespace BlockStreamUniversals {

std::shared_ptr<osMemoryBlock> LoadFileBlock(const std::filesystem::path& file,
                                             iProgressReporter* reporter) {
    std::shared_ptr<osMemoryBlock> loaded;
    succeedsOrShows([&] {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            Universals::ThrowError("1\tBlockStream Error: File does not exist.");
        PosixFile stream = PosixFile::OpenForReading(file);
        if (!stream.IsOpen())
            raiseFileSystemError(errno);
        auto block = cBlockStream(stream, file, kFileBlockSize, reporter).ReadAll();
        stream.Close();
        loaded = std::move(block);
    });
    return loaded;
}

} // namespace BlockStreamUniversals
