// Moves the raw bytes of a file into or out of a text buffer without any conversion. With Async
// set, a transfer goes in blocks of BlockSize bytes, each reported to the progress reporter and,
// when whole, followed by a yield; otherwise in one piece. The buffer stays locked for the whole
// transfer and every block goes straight to its final place. The position is the file's own:
// transfers continue where the last one ended unless the caller moves it.
//
// Writing changes the file in place; a user's file is replaced through ReplacementFile instead.
#pragma once

#include "core/interfaces/iProgressReporter.h"
#include "core/text/streams/PosixFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class BlockProgress;
class osMemoryBlock;

class cBlockStream {
public:
    // How SetPosition counts.
    enum PositionMode : int32_t { kFromStart = 1, kFromEnd = 2, kFromPosition = 3 };

    // Opens nothing. blockSize 0 transfers in one piece.
    cBlockStream(std::filesystem::path file, bool readWrite, bool async, int32_t blockSize);
    cBlockStream(const cBlockStream&) = delete;
    cBlockStream& operator=(const cBlockStream&) = delete;
    // Closes the file, ignoring a failure to.
    ~cBlockStream();

    // Opens the existing file, for writing too when readWrite was given; a missing file, and
    // anything but a regular file, is refused with error 1. Never creates a file.
    void Open();
    void Close();

    // Length and position fail on a closed stream, and past 2,147,483,647 bytes.
    int32_t GetLength() const;
    void SetLength(int32_t length);
    int32_t GetPosition() const;
    void SetPosition(int32_t position, int32_t mode = kFromStart);

    // Reads count bytes from the position into the buffer at offset, growing the buffer as
    // needed; count comes back cut to what was left of the file. Nothing left raises error 3.
    void Read(int32_t& count, osMemoryBlock& buffer, int32_t offset);
    // The whole file into the buffer, made or sized to the file's length.
    void ReadAll(std::shared_ptr<osMemoryBlock>& buffer);
    // Writes count bytes of the buffer from offset, cut to the buffer's end, at the position.
    void Write(int32_t count, osMemoryBlock& buffer, int32_t offset);
    void Write(int32_t count, osMemoryBlock& buffer, int32_t offset, int32_t position);
    // Makes the file exactly the buffer.
    void WriteAll(osMemoryBlock& buffer);

    // Failures are raised, never kept: always 0.
    int32_t GetLastError() const { return 0; }

    const std::filesystem::path& GetFile() const { return File; }
    bool GetAsync() const { return Async; }
    void SetAsync(bool async) { Async = async; }
    int32_t GetBlockSize() const { return BlockSize; }
    void SetBlockSize(int32_t blockSize) { BlockSize = blockSize; }
    iProgressReporter* GetReporter() const { return Reporter; }
    void SetReporter(iProgressReporter* reporter) { Reporter = reporter; }

private:
    // Runs move(done, n) over count bytes in the stream's blocks, done counting the bytes before
    // each; reports each block and yields after each whole one.
    template <typename Move> void transfer(int32_t count, BlockProgress& progress, Move move);

    std::filesystem::path File;
    PosixFile ID;
    bool Async;
    int32_t BlockSize;
    bool ReadWrite;
    iProgressReporter* Reporter = nullptr;
};
