// Loading a text file into a UTF-8 text buffer and saving a buffer, or a range of it, to a file,
// converting from or to a named encoding in blocks of 4,000,000 bytes. Saving replaces the file
// whole (a temporary file in its folder, flushed and renamed over it), so a failed save leaves
// the old file as it was. Every failure reaches the caller with its number and message, for the
// window to show.
#pragma once

#include "common/Result.h"
#include "core/interfaces/iProgressReporter.h"
#include "core/text/encodings/TextEncoding.h"
#include "core/text/streams/ReplacementFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class osMemoryBlock;

namespace TextBlockStreamUniversals {

// The whole file decoded into a new buffer; replaced counts the invalid byte sequences that
// became U+FFFD, which the caller tells the user about.
Result<std::shared_ptr<osMemoryBlock>> LoadTextBlock(const std::filesystem::path& file,
                                                     const TextEncoding& fileEncoding,
                                                     iProgressReporter* reporter,
                                                     int32_t& replaced);

// Replaces an existing file by the whole buffer; withMark writes the byte-order mark first.
Result<> SaveTextBlock(const std::filesystem::path& file, osMemoryBlock& block,
                       const TextEncoding& fileEncoding, iProgressReporter* reporter,
                       bool withMark = false);

// Replaces an existing file by [start, start + length) of the buffer. The range must lie within
// the buffer and may be empty only when the buffer is.
Result<> SaveTextBlock(const std::filesystem::path& file, osMemoryBlock& block,
                       const TextEncoding& fileEncoding, int32_t start, int32_t length,
                       iProgressReporter* reporter);

// Writes the whole buffer into a replacement the caller has begun (a file it creates), after
// the byte-order mark with withMark, and commits it; after a failure the replacement is dropped.
Result<> SaveTextBlock(ReplacementFile replacement, osMemoryBlock& block,
                       const TextEncoding& fileEncoding, iProgressReporter* reporter,
                       bool withMark = false);

} // namespace TextBlockStreamUniversals
