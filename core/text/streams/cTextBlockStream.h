// Moves text between a file in a named encoding and a UTF-8 text buffer, block by block,
// converting on the way. The converter holds back a character cut at a block's end until the
// next block completes it, so no block boundary ever splits a character. Every block is
// reported to the progress reporter and followed by a yield.
#pragma once

#include "TextEncoding.h"
#include "iProgressReporter.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class BlockProgress;
class PosixFile;
class osMemoryBlock;

class cTextBlockStream {
public:
    // file names the transfer in progress texts; blockSize counts file bytes per block when
    // reading and buffer bytes when writing (0: everything in one block).
    cTextBlockStream(PosixFile& stream, std::filesystem::path file, TextEncoding fileEncoding,
                     int32_t blockSize, iProgressReporter* reporter);

    // The whole of a newly opened file, decoded into a new buffer.
    std::shared_ptr<osMemoryBlock> ReadAll();
    // Invalid byte sequences that ReadAll replaced by U+FFFD.
    int32_t GetReplacementCount() const { return replacements_; }

    // Encodes [offset, offset + count) of the buffer, which must lie within it, and writes it
    // at the file's position. The buffer stays locked meanwhile.
    void Write(osMemoryBlock& block, int32_t offset, int32_t count);

private:
    // Reads UTF-8 straight into the buffer as long as it is well-formed; answers how many bytes
    // of the file are final text.
    int32_t readWellFormed(osMemoryBlock& block, int32_t total, BlockProgress& progress);
    // Decodes the file from byte from on into the buffer from the same offset on; answers where
    // the text ends.
    int32_t decode(osMemoryBlock& block, int32_t from, int32_t total, BlockProgress& progress);

    PosixFile& stream_;
    std::filesystem::path file_;
    TextEncoding fileEncoding_;
    int32_t blockSize_;
    iProgressReporter* reporter_;
    int32_t replacements_ = 0;
};
