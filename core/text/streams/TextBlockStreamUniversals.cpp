#include "TextBlockStreamUniversals.h"

#include "BlockProgress.h"
#include "ShowFailure.h"
#include "TextStreamErrors.h"
#include "cTextBlockStream.h"
#include "osMemoryBlock.h"

namespace {

// Writes [start, start + length) of the buffer into the replacement and puts it in place.
void write(ReplacementFile& replacement, osMemoryBlock& block, const TextEncoding& fileEncoding,
           int32_t start, int32_t length, iProgressReporter* reporter) {
    cTextBlockStream stream(replacement.Target(), replacement.File(), fileEncoding, std::nullopt,
                            true, true, kFileBlockSize);
    stream.SetReporter(reporter);
    stream.Write(length, block, start, 0);
    stream.Close();
    replacement.Commit();
}

} // namespace

namespace TextBlockStreamUniversals {

std::shared_ptr<osMemoryBlock> LoadTextBlock(const std::filesystem::path& file,
                                             const TextEncoding& fileEncoding,
                                             iProgressReporter* reporter, int32_t& replaced) {
    cTextBlockStream stream(file, fileEncoding, std::nullopt, false, true, kFileBlockSize);
    stream.SetReporter(reporter);
    std::shared_ptr<osMemoryBlock> loaded;
    replaced = 0;
    succeedsOrShows([&] {
        std::shared_ptr<osMemoryBlock> block;
        stream.Open();
        stream.ReadAll(block);
        stream.Close();
        replaced = stream.GetReplacementCount();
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
        // Only a regular file counts, as when a stream opens one.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            TextStreamErrors::FileDoesNotExist();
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
