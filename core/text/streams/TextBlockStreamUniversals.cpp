#include "core/text/streams/TextBlockStreamUniversals.h"

#include "core/text/encodings/ByteOrderMark.h"
#include "core/text/osMemoryBlock.h"
#include "core/text/streams/BlockProgress.h"
#include "core/text/streams/TextStreamErrors.h"
#include "core/text/streams/cTextBlockStream.h"

namespace {

// Writes [start, start + length) of the buffer into the replacement, after the byte-order mark
// when asked, and puts it in place.
void write(ReplacementFile& replacement, osMemoryBlock& block, const TextEncoding& fileEncoding,
           int32_t start, int32_t length, iProgressReporter* reporter, bool withMark) {
    cTextBlockStream stream(replacement.Target(), replacement.File(), fileEncoding, std::nullopt,
                            true, true, kFileBlockSize);
    stream.SetReporter(reporter);
    int32_t position = 0;
    if (withMark) {
        osMemoryBlock mark(int32_t(ByteOrderMark::kUtf8.size()), false);
        mark.PutText(ByteOrderMark::kUtf8, 0);
        stream.Write(mark.GetSize(), mark, 0, 0);
        position = stream.GetPosition();
    }
    // A write of nothing would empty the file, mark and all.
    if (length > 0 || !withMark)
        stream.Write(length, block, start, position);
    stream.Close();
    replacement.Commit();
}

// Replaces an existing file by [start, start + length) of the buffer.
Result<> saveRange(const std::filesystem::path& file, osMemoryBlock& block,
                   const TextEncoding& fileEncoding, int32_t start, int32_t length,
                   iProgressReporter* reporter, bool withMark) {
    return resultOf<std::monostate>([&](std::monostate&) {
        // Only a regular file counts, as when a stream opens one.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            TextStreamErrors::FileDoesNotExist();
        // An empty range of a text would empty the file: only an empty text may do that.
        const int32_t size = block.GetSize();
        if (start < 0 || length < 0 || int64_t(start) + length > size || (length == 0 && size > 0))
            TextStreamErrors::BadRange();
        ReplacementFile replacement(file, ReplacementFile::Kind::UserFile);
        write(replacement, block, fileEncoding, start, length, reporter, withMark);
    });
}

} // namespace

namespace TextBlockStreamUniversals {

Result<std::shared_ptr<osMemoryBlock>> LoadTextBlock(const std::filesystem::path& file,
                                                     const TextEncoding& fileEncoding,
                                                     iProgressReporter* reporter,
                                                     int32_t& replaced) {
    cTextBlockStream stream(file, fileEncoding, std::nullopt, false, true, kFileBlockSize);
    stream.SetReporter(reporter);
    replaced = 0;
    return resultOf<std::shared_ptr<osMemoryBlock>>([&](auto& block) {
        stream.Open();
        stream.ReadAll(block);
        stream.Close();
        replaced = stream.GetReplacementCount();
    });
}

Result<> SaveTextBlock(const std::filesystem::path& file, osMemoryBlock& block,
                       const TextEncoding& fileEncoding, iProgressReporter* reporter,
                       bool withMark) {
    return saveRange(file, block, fileEncoding, 0, block.GetSize(), reporter, withMark);
}

Result<> SaveTextBlock(const std::filesystem::path& file, osMemoryBlock& block,
                       const TextEncoding& fileEncoding, int32_t start, int32_t length,
                       iProgressReporter* reporter) {
    return saveRange(file, block, fileEncoding, start, length, reporter, false);
}

Result<> SaveTextBlock(ReplacementFile replacement, osMemoryBlock& block,
                       const TextEncoding& fileEncoding, iProgressReporter* reporter,
                       bool withMark) {
    return resultOf<std::monostate>([&](std::monostate&) {
        write(replacement, block, fileEncoding, 0, block.GetSize(), reporter, withMark);
    });
}

} // namespace TextBlockStreamUniversals
