#include "TextBlockStreamUniversals.h"

#include "BlockProgress.h"
#include "PosixFile.h"
#include "ShowFailure.h"
#include "TextStreamErrors.h"
#include "cTextBlockStream.h"
#include "osMemoryBlock.h"

#include <cerrno>

namespace {

// Only a regular file counts: a folder, or a device that would never end, "does not exist".
void requireExisting(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        TextStreamErrors::FileDoesNotExist();
}

void write(ReplacementFile& replacement, osMemoryBlock& block, const TextEncoding& fileEncoding,
           int32_t start, int32_t length, iProgressReporter* reporter) {
    cTextBlockStream(replacement.File(), replacement.Target(), fileEncoding, kFileBlockSize,
                     reporter)
        .Write(block, start, length);
    replacement.Commit();
}

} // namespace

namespace TextBlockStreamUniversals {

std::shared_ptr<osMemoryBlock> LoadTextBlock(const std::filesystem::path& file,
                                             const TextEncoding& fileEncoding,
                                             iProgressReporter* reporter, int32_t& replaced) {
    std::shared_ptr<osMemoryBlock> loaded;
    replaced = 0;
    succeedsOrShows([&] {
        requireExisting(file);
        PosixFile stream = PosixFile::OpenForReading(file);
        if (!stream.IsOpen())
            TextStreamErrors::StreamNotOpened(errno);
        cTextBlockStream reader(stream, file, fileEncoding, kFileBlockSize, reporter);
        auto block = reader.ReadAll();
        stream.Close();
        replaced = reader.GetReplacementCount();
        loaded = std::move(block);
    });
    return loaded;
}

bool SaveTextBlock(const std::filesystem::path& file, osMemoryBlock& block,
                   const TextEncoding& fileEncoding, iProgressReporter* reporter) {
    return SaveTextBlock(file, block, fileEncoding, 0, block.GetSize(), reporter);
}

bool SaveTextBlock(const std::filesystem::path& file, osMemoryBlock& block,
                   const TextEncoding& fileEncoding, int32_t start, int32_t length,
                   iProgressReporter* reporter) {
    return succeedsOrShows([&] {
        requireExisting(file);
        // An empty range of a text would empty the file: only an empty text may do that.
        const int32_t size = block.GetSize();
        if (start < 0 || length < 0 || int64_t(start) + length > size || (length == 0 && size > 0))
            TextStreamErrors::BadRange();
        ReplacementFile replacement(file);
        write(replacement, block, fileEncoding, start, length, reporter);
    });
}

bool SaveTextBlock(ReplacementFile replacement, osMemoryBlock& block,
                   const TextEncoding& fileEncoding, iProgressReporter* reporter) {
    return succeedsOrShows(
        [&] { write(replacement, block, fileEncoding, 0, block.GetSize(), reporter); });
}

} // namespace TextBlockStreamUniversals
