// Moves the raw bytes of a file into a new text buffer without any conversion, block by block,
// reporting every block and yielding after it. The buffer stays locked for the whole transfer
// and each block is read straight to its final place.
#pragma once

#include "iProgressReporter.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class PosixFile;
class osMemoryBlock;

class cBlockStream {
public:
    // file names the transfer in progress texts; blockSize 0 reads in one block.
    cBlockStream(PosixFile& stream, std::filesystem::path file, int32_t blockSize,
                 iProgressReporter* reporter);

    // The whole of a newly opened file; an empty file is refused (error 3).
    std::shared_ptr<osMemoryBlock> ReadAll();

private:
    PosixFile& stream_;
    std::filesystem::path file_;
    int32_t blockSize_;
    iProgressReporter* reporter_;
};
