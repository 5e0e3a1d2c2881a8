// Moves text between a file in a named encoding and a UTF-8 text buffer, block by block,
// converting on the way. The converter holds back a character cut at a block's end until the
// next block completes it, so no block boundary ever splits a character. Every block is
// reported to the progress reporter and followed by a yield. A large UTF-8 file is read in parts
// on several threads at once instead, each part reported as a block is. The position is the
// file's own: transfers continue where the last one ended unless the caller moves it.
//
// Writing changes the file in place: a user's file is replaced by writing into a
// ReplacementFile's file through the open-stream constructor.
#pragma once

#include "core/interfaces/iProgressReporter.h"
#include "core/text/encodings/TextEncoding.h"
#include "core/text/streams/PosixFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class BlockProgress;
class osMemoryBlock;

class cTextBlockStream {
public:
    // Opens nothing. A missing file encoding is ASCII, a missing block encoding UTF-8; blockSize
    // counts file bytes per block when reading and buffer bytes when writing (0: one block).
    cTextBlockStream(std::filesystem::path file, std::optional<TextEncoding> fileEncoding,
                     std::optional<TextEncoding> blockEncoding, bool readWrite, bool async,
                     int32_t blockSize);
    // Over a file the caller has opened and keeps: Close lets go of it without closing it, so
    // that its owner (a ReplacementFile) can still flush and rename it.
    cTextBlockStream(std::filesystem::path file, PosixFile& stream,
                     std::optional<TextEncoding> fileEncoding,
                     std::optional<TextEncoding> blockEncoding, bool readWrite, bool async,
                     int32_t blockSize);
    cTextBlockStream(const cTextBlockStream&) = delete;
    cTextBlockStream& operator=(const cTextBlockStream&) = delete;
    // Closes, ignoring a failure to.
    ~cTextBlockStream();

    // Unless a file is held (its holder opened it), checks that the file exists as a regular
    // file (error 1) and opens it (error 2). Never creates a file.
    void Open();
    void Close();

    // Length and position fail on a closed stream, and past 2,147,483,647 bytes.
    int32_t GetLength() const;
    void SetLength(int32_t length);
    int32_t GetPosition() const;
    void SetPosition(int32_t position);

    // Decodes count bytes of the file from the position into the buffer from offset on; count
    // comes back cut to what was left of the file. The buffer grows as the text needs and, when
    // the text comes out shorter than count, ends with it.
    void Read(int32_t& count, osMemoryBlock& block, int32_t offset);
    // The whole file, decoded into the buffer, which is made when there is none.
    void ReadAll(std::shared_ptr<osMemoryBlock>& block);
    // Invalid byte sequences that the reads replaced by U+FFFD.
    int32_t GetReplacementCount() const { return replacements_; }

    // Encodes count bytes of the buffer from offset on, cut to the buffer's end, and writes them
    // at the position; a count of 0 or less empties the file. The file is not shortened.
    void Write(int32_t count, osMemoryBlock& block, int32_t offset);
    void Write(int32_t count, osMemoryBlock& block, int32_t offset, int32_t position);
    // Makes the file exactly the encoded buffer.
    void WriteAll(osMemoryBlock& block);

    // Failures are raised, never kept: always 0.
    int32_t GetLastError() const { return 0; }

    const std::filesystem::path& GetFile() const { return file_; }
    bool GetAsync() const { return async_; }
    void SetAsync(bool async) { async_ = async; }
    int32_t GetBlockSize() const { return blockSize_; }
    void SetBlockSize(int32_t blockSize) { blockSize_ = blockSize; }
    iProgressReporter* GetReporter() const { return reporter_; }
    void SetReporter(iProgressReporter* reporter) { reporter_ = reporter; }
    const TextEncoding& GetFileEncoding() const { return fileEncoding_; }
    void SetFileEncoding(TextEncoding encoding) { fileEncoding_ = std::move(encoding); }
    // Buffers hold UTF-8: reading and writing refuse any other block encoding.
    const TextEncoding& GetBlockEncoding() const { return blockEncoding_; }
    void SetBlockEncoding(TextEncoding encoding) { blockEncoding_ = std::move(encoding); }

private:
    PosixFile& stream() const;
    void requireUtf8Block() const;
    // Read's work from a byte position, count cut to the file already; the position ends after
    // what was read, and stays where it was when there is nothing to read.
    void readAt(int32_t start, int32_t count, osMemoryBlock& block, int32_t offset);
    // Reads count bytes of UTF-8 from the file's position start straight into the buffer at
    // offset; answers how many of them, from the first, are well-formed and so final text.
    int32_t readWellFormed(osMemoryBlock& block, int32_t offset, int32_t start, int32_t count,
                           BlockProgress& progress);
    // Decodes the file bytes [from, count) of the read into the buffer from offset + from on;
    // answers where the text ends.
    int32_t decode(osMemoryBlock& block, int32_t offset, int32_t from, int32_t count,
                   BlockProgress& progress);

    std::filesystem::path file_;
    TextEncoding fileEncoding_;
    TextEncoding blockEncoding_;
    bool readWrite_;
    bool async_; // kept for callers: every block ends with a yield in any case
    int32_t blockSize_;
    iProgressReporter* reporter_ = nullptr;
    PosixFile owned_;
    PosixFile* held_ = nullptr; // the open file: owned_ or the caller's
    int32_t replacements_ = 0;
};
